// The key catalogue's helpers: completion keys and typed reads and writes through Prefs.
#include "core/preference_keys.h"

#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"

namespace tf {
namespace {

// Each test starts on its own empty store, installed as the one Prefs forwards to, and none of its
// keys reach the next test.
class PreferenceKeys : public ::testing::Test {
protected:
    void SetUp() override { PreferenceStore::Install(std::make_unique<PreferenceStore>()); }
    void TearDown() override { PreferenceStore::Install(nullptr); }
};

TEST_F(PreferenceKeys, CompletionKeyNamesMissionsOneToTenOnly) {
    EXPECT_EQ(pref::LevelCompletedKey(1)->name, "Level1Completed");
    EXPECT_EQ(pref::LevelCompletedKey(9)->name, "Level9Completed");
    EXPECT_EQ(pref::LevelCompletedKey(10)->name, "Level10Completed");
    EXPECT_EQ(pref::LevelCompletedKey(10)->absent, 0);
    // Checks both edges of the range, 0 and 11. The result is empty there, so a caller must test
    // it before using the arrow as above.
    for (int outside : {0, 11, -1, 100}) EXPECT_FALSE(pref::LevelCompletedKey(outside)) << outside;
}

TEST_F(PreferenceKeys, MissionCountsAsCompletedOnlyWhenItsKeyIsExactlyOne) {
    Prefs::SetInt("Level2Completed", 1);
    Prefs::SetInt("Level3Completed", 2);
    Prefs::SetFloat("Level4Completed", 1.0f);
    EXPECT_FALSE(pref::IsLevelCompleted(1));  // absent
    EXPECT_TRUE(pref::IsLevelCompleted(2));
    EXPECT_FALSE(pref::IsLevelCompleted(3));
    EXPECT_FALSE(pref::IsLevelCompleted(4));  // wrong type
    EXPECT_FALSE(pref::IsLevelCompleted(0));
    EXPECT_FALSE(pref::IsLevelCompleted(11));
}

TEST_F(PreferenceKeys, TypedAccessUsesTheCatalogueNamesTypesAndAbsentValues) {
    EXPECT_EQ(Read(pref::kCoins), 0);
    // The read just before must not have created the key.
    EXPECT_FALSE(Has(pref::kCoins));
    EXPECT_EQ(Read(pref::kHealthBar), 0.0f);
    EXPECT_EQ(Read(pref::kLevelName), "");

    Write(pref::kCoins, pref::kStartingCoins);
    // The expected 0.6666666 below is the difference of these two constants, compared with a
    // tolerance for float rounding.
    Write(pref::kHealthBar, pref::kFullBattery - pref::kBatteryPerMissionStart);
    Write(pref::kLevelName, pref::kGameplaySceneName);
    Write(pref::kSound, pref::kSwitchOff);
    // Reads by literal name and value, because a renamed key or changed constant would go
    // unnoticed if Write were only checked against Read.
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("HealthBar"), 0.6666666f);
    EXPECT_EQ(Prefs::GetString("LevelName"), "Level");
    EXPECT_EQ(Prefs::GetInt("Sound"), 2);
    EXPECT_TRUE(Has(pref::kCoins));
}

}  // namespace
}  // namespace tf
