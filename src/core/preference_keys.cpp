/*
 * Builds the completion keys from a fixed table of names and lists the whole catalogue with types
 * and accepted ranges. LevelCompletedKey holds the bounds check that IsLevelCompleted relies on,
 * while KnownKeys reads the name table directly.
 */
#include "core/preference_keys.h"

#include <array>
#include <vector>

namespace tf::pref {
namespace {
// Entry order is mission order. The names are literals, so the string_view in a returned key stays
// valid for the whole run. If kMissionCount grows without new names here, the extra entries are
// empty.
constexpr std::array<std::string_view, kMissionCount> kCompletedNames = {
    "Level1Completed", "Level2Completed", "Level3Completed", "Level4Completed", "Level5Completed",
    "Level6Completed", "Level7Completed", "Level8Completed", "Level9Completed", "Level10Completed",
};
}  // namespace

std::optional<PrefKey<int>> LevelCompletedKey(int mission) {
    if (mission < 1 || mission > kMissionCount) return std::nullopt;
    // Missions count from 1 and the table from 0: mission 10 takes entry 9, "Level10Completed".
    return PrefKey<int>{kCompletedNames[mission - 1], kFlagOff};
}

bool IsLevelCompleted(int mission) {
    const auto key = LevelCompletedKey(mission);
    // An out-of-range mission has no key, so the result is false before any preference is read.
    return key && Read(*key) == kFlagOn;
}

std::span<const KnownPrefKey> KnownKeys() {
    constexpr double kAnyInt = 2147483647.0, kAnyFloat = 3.4e38;
    constexpr auto I = PrefType::kInt;
    constexpr auto F = PrefType::kFloat;
    constexpr auto S = PrefType::kString;
    // Built on the first call and kept, so the returned span stays valid after the function ends.
    static const std::vector<KnownPrefKey> keys = [&] {
        std::vector<KnownPrefKey> k = {
            {kLevelSelected.name, I, 0, kMissionCount},
            {kLevelName.name, S, 0, 0},
            {kDifficultyLevel.name, I, kDifficultyEasy, kDifficultyHard},
            {kFirstTime.name, I, 0, 1},
            {kWeaponSelectedIndex.name, I, -kAnyInt, kAnyInt},  // other values add no weapon
            {kCoins.name, I, 0, kAnyInt},
            {kHealthBar.name, F, -1, kAnyFloat},  // not capped above, may dip just below 0
            {kPanelNumber.name, I, kPanelFirstEntryLoading, kPanelModeLevelsB},
            {kModeSelected.name, I, 0, kModeZoo},
            {kSound.name, I, 0, kSwitchOff},
            {kMusic.name, I, 0, kSwitchOff},
            {kAutoTarget.name, I, kFlagOff, kFlagOn},
            {kTwoShoot.name, I, 0, kTwoShootShown},
            {kAim.name, F, 0, kAnyFloat},
            {kCam.name, F, 0, kAnyFloat},
            {kHelmet.name, I, kFlagOff, kFlagOn},
            {kArmor.name, I, kFlagOff, kFlagOn},
            {kSniperSliderValue.name, F, -kAnyFloat, kAnyFloat},
            {kRestartLevelName.name, S, 0, 0},
            {kUserRateIt.name, I, 0, 1},
        };
        for (std::string_view name : kCompletedNames) k.push_back({name, I, 0, 1});
        return k;
    }();
    return keys;
}

}  // namespace tf::pref
