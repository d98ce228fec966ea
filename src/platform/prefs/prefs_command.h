#pragma once
// `tenfold prefs ...`: look at and edit the saved preferences from the command line.
//
//   list                              every value, one "KEY<tab>TYPE<tab>VALUE" line, by key
//   get KEY                           that key's line
//   set [--force] KEY int|float|string VALUE
//                                     write it and save at once; a key of the game's
//                                     catalogue takes only its own type and range unless
//                                     --force is given (tests plant odd values that way)
//   delete-all                        remove every value and save at once
//
// Returns 0 on success, 1 when the request was sound but could not be met (no such key, the
// save failed) and 2 for a malformed request. Every failure is one line on `err`, and a
// malformed request writes nothing.
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.h"

namespace tf {

class PreferenceStore;

// A key the game knows: the type it reads and the values it makes sense of (for strings the
// range is unused).
struct KnownPrefKey {
    std::string_view name;
    PrefType type;
    double min;
    double max;
};

int RunPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err, std::span<const KnownPrefKey> known = {});

}  // namespace tf
