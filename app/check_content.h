#pragma once
#include <string>
#include <vector>

namespace tf {
// Validates every content file (project settings, scenes, templates, and the JSON syntax of
// everything else). Returns the problems as "file:line: message".
std::vector<std::string> CheckAllContent();
}  // namespace tf
