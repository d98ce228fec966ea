/*
 * Keeps one program-wide list of named dump sections in a function-local static, built on first
 * use. Adding a known name replaces its function in place, so its position in the dump stays.
 */
#include "platform/core/scene_dump_sections.h"

namespace tf {
namespace {
std::vector<std::pair<std::string, SceneDumpSection>>& Sections() {
    static std::vector<std::pair<std::string, SceneDumpSection>> s;
    return s;
}
}  // namespace

void AddSceneDumpSection(const std::string& name, SceneDumpSection section) {
    for (auto& [n, s] : Sections())
        if (n == name) {
            s = std::move(section);
            return;
        }
    Sections().emplace_back(name, std::move(section));
}

const std::vector<std::pair<std::string, SceneDumpSection>>& SceneDumpSections() {
    return Sections();
}

}  // namespace tf
