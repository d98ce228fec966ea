#pragma once
// The preference key catalogue: every key the game reads or writes, its type and the value a
// read gives while the key is absent. The menus hand the chosen mission, weapon, difficulty
// and settings to the gameplay scene through these keys, and the mission end writes progress
// and coins back; there is no other save file. Read at the moment of use, never cached.
//
//   Read(pref::kCoins)            -> int
//   Write(pref::kHealthBar, 1.0f)
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_command.h"

namespace tf {

// A key and what reading it gives when absent. String keys hold a string_view so the whole
// catalogue stays constexpr; they read back as std::string.
template <class T>
struct PrefKey {
    std::string_view name;
    T absent;
};

namespace pref {

// --- Values of the switch-like keys ---------------------------------------------------------

// "Sound" and "Music": 1 on, 2 off. 0 means never set, which the settings screen shows as on.
inline constexpr int kSwitchOn = 1;
inline constexpr int kSwitchOff = 2;
// "AutoTarget", "Helmet", "Armor" and the completion keys: 1 on, 0 off. A completion counts
// only when its key is exactly 1.
inline constexpr int kFlagOn = 1;
inline constexpr int kFlagOff = 0;
// "TwoShoot", the second fire button: 2 shown, 1 hidden, 0 never set (hidden).
inline constexpr int kTwoShootShown = 2;
inline constexpr int kTwoShootHidden = 1;

// "DifficultyLevel": the row of the difficulty tuning table.
inline constexpr int kDifficultyEasy = 0;
inline constexpr int kDifficultyMedium = 1;
inline constexpr int kDifficultyHard = 2;

// "PanelNumber": the panel the main menu opens on.
inline constexpr int kPanelFirstEntryLoading = 0;
inline constexpr int kPanelMainMenu = 1;
inline constexpr int kPanelMode = 2;
inline constexpr int kPanelMissionStrip = 4;
inline constexpr int kPanelModeLevelsA = 5;
inline constexpr int kPanelModeLevelsB = 6;

// "ModeSelected".
inline constexpr int kModeCampaign = 1;
inline constexpr int kModeZoo = 2;

// The missions, numbered 1 to kMissionCount in "LevelSelected" and the completion keys.
inline constexpr int kMissionCount = 10;

// "Coins" and "HealthBar" are created with these on the first main menu (while absent).
inline constexpr int kStartingCoins = 50;
inline constexpr float kFullBattery = 1.0f;
// Coins paid per mission completion and per rewarded coin video.
inline constexpr int kCoinReward = 50;
// Battery spent by a mission start, and given back by a recharge video.
inline constexpr float kBatteryPerMissionStart = 0.33333334f;

// The gameplay scene that "LevelName" always names.
inline constexpr std::string_view kGameplaySceneName = "Level";

// --- The keys -------------------------------------------------------------------------------

// Mission chosen for the next gameplay scene, 1 to 10; absent means none.
inline constexpr PrefKey<int> kLevelSelected{"LevelSelected", 0};
// Gameplay scene the difficulty buttons load (always kGameplaySceneName).
inline constexpr PrefKey<std::string_view> kLevelName{"LevelName", ""};
// 0 easy, 1 medium, 2 hard; absent means easy.
inline constexpr PrefKey<int> kDifficultyLevel{"DifficultyLevel", kDifficultyEasy};
// 1 once a difficulty was chosen on the first-run panel.
inline constexpr PrefKey<int> kFirstTime{"FirstTime", 0};
// Second weapon carried into the mission: 1 to 7 name a place in the weapon list, other
// values add none.
inline constexpr PrefKey<int> kWeaponSelectedIndex{"WeaponSelectedIndex", 0};
// Coin balance; created as kStartingCoins while absent.
inline constexpr PrefKey<int> kCoins{"Coins", 0};
// The battery: 0 empty, 1 full, not capped above and may dip just below 0. Created as
// kFullBattery while absent.
inline constexpr PrefKey<float> kHealthBar{"HealthBar", 0.0f};
// Panel the main menu opens on (kPanel... values); absent opens the first-entry loading panel.
inline constexpr PrefKey<int> kPanelNumber{"PanelNumber", kPanelFirstEntryLoading};
// Menu mode chosen (kModeCampaign, kModeZoo).
inline constexpr PrefKey<int> kModeSelected{"ModeSelected", 0};
// Sound effects and music: kSwitchOn / kSwitchOff.
inline constexpr PrefKey<int> kSound{"Sound", 0};
inline constexpr PrefKey<int> kMusic{"Music", 0};
// Aim assistance: kFlagOn / kFlagOff.
inline constexpr PrefKey<int> kAutoTarget{"AutoTarget", kFlagOff};
// Second fire button: kTwoShootShown / kTwoShootHidden.
inline constexpr PrefKey<int> kTwoShoot{"TwoShoot", 0};
// Aim and camera look sensitivity; 0 makes the sensitivity screen reset both.
inline constexpr PrefKey<float> kAim{"Aim", 0.0f};
inline constexpr PrefKey<float> kCam{"Cam", 0.0f};
// Helmet and body armour worn: kFlagOn / kFlagOff.
inline constexpr PrefKey<int> kHelmet{"Helmet", kFlagOff};
inline constexpr PrefKey<int> kArmor{"Armor", kFlagOff};
// Position of the sniper zoom slider (the scope's field of view), also the scope's look
// sensitivity.
inline constexpr PrefKey<float> kSniperSliderValue{"SniperSliderValue", 0.0f};
// Scene that was loaded when the checkpoint collector or the victory screen was created.
inline constexpr PrefKey<std::string_view> kRestartLevelName{"RestartLevelName", ""};
// 1 once the player pressed the rate button.
inline constexpr PrefKey<int> kUserRateIt{"UserRateIt", 0};

// The completion key of mission 1..kMissionCount ("Level1Completed" .. "Level10Completed"):
// 1 once that mission was completed. No key for any other number, so a stray "LevelSelected"
// can never write progress under a made-up key.
std::optional<PrefKey<int>> LevelCompletedKey(int mission);

// Whether mission N counts as completed: its key holds exactly 1 (a 2 does not count).
bool IsLevelCompleted(int mission);

// Every key above with its type and the values the game makes sense of, for the prefs
// command's checks.
std::span<const KnownPrefKey> KnownKeys();

}  // namespace pref

// Typed access through Prefs, so a key is always read and written with its catalogue type.
inline int Read(const PrefKey<int>& key) { return Prefs::GetInt(key.name, key.absent); }
inline float Read(const PrefKey<float>& key) { return Prefs::GetFloat(key.name, key.absent); }
inline std::string Read(const PrefKey<std::string_view>& key) {
    return Prefs::GetString(key.name, std::string(key.absent));
}
inline void Write(const PrefKey<int>& key, int value) { Prefs::SetInt(key.name, value); }
inline void Write(const PrefKey<float>& key, float value) { Prefs::SetFloat(key.name, value); }
inline void Write(const PrefKey<std::string_view>& key, std::string_view value) {
    Prefs::SetString(key.name, value);
}
template <class T>
bool Has(const PrefKey<T>& key) {
    return Prefs::HasKey(key.name);
}

}  // namespace tf
