#pragma once
// The --missions argument: single missions, ranges and lists ("5", "1-10", "1,3,9", "2-4,7").
#include <string>
#include <vector>

namespace tf {

// Missions in the order given, each once, all within 1..count. False with a reason in `why`
// for anything else (a word, 0, 11, "4-2", an empty part).
bool ParseMissionList(const std::string& text, int count, std::vector<int>& out, std::string& why);

}  // namespace tf
