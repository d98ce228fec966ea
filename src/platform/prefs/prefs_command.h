#pragma once
// `tenfold prefs ...`: look at and edit the saved preferences from the command line.
//
//   list                              every value, one "KEY<tab>TYPE<tab>VALUE" line, by key
//   get KEY                           that key's line
//   set KEY int|float|string VALUE    write it and save at once
//   delete-all                        remove every value and save at once
//
// Returns 0 on success, 1 when the request was sound but could not be met (no such key, the
// save failed) and 2 for a malformed request. Every failure is one line on `err`, and a
// malformed request writes nothing.
#include <iosfwd>
#include <string>
#include <vector>

namespace tf {

class PreferenceStore;

int RunPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace tf
