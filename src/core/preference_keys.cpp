#include "core/preference_keys.h"

#include <array>

namespace tf::pref {
namespace {
constexpr std::array<std::string_view, kMissionCount> kCompletedNames = {
    "Level1Completed", "Level2Completed", "Level3Completed", "Level4Completed", "Level5Completed",
    "Level6Completed", "Level7Completed", "Level8Completed", "Level9Completed", "Level10Completed",
};
}  // namespace

std::optional<PrefKey<int>> LevelCompletedKey(int mission) {
    if (mission < 1 || mission > kMissionCount) return std::nullopt;
    return PrefKey<int>{kCompletedNames[mission - 1], kFlagOff};
}

bool IsLevelCompleted(int mission) {
    const auto key = LevelCompletedKey(mission);
    return key && Read(*key) == kFlagOn;
}

}  // namespace tf::pref
