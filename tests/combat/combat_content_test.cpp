// Weapon content: counts that are negative or absurd are file:line errors, a pickup naming no
// weapon record and a short or doubled weapon list are reported by the content check, and the
// shipped player template carries the eight positions with every part the guns need.
#include <gtest/gtest.h>

#include "combat/combat_content_check.h"
#include "combat/gernade_input_handler.h"
#include "combat_fixture.h"
#include "testkit/played_world.h"

namespace tf::test {
namespace {

// Adds nothing to CombatTest: it names the suite for the two tests that build small scenes from
// text, while the last test makes its own PlayedWorld and needs no fixture.
class CombatContentTest : public CombatTest {};

TEST_F(CombatContentTest, NegativeOrHugeCountsAreRejectedWithTheirLine) {
    Scene scene("s");
    const auto errors = BuildSceneText(scene, R"({"objects": [
        {"name": "Player", "components": [
          {"type": "WeaponManager", "Weapons": [
            {"weaponID": "A", "weaponStats": {"curBullets": -5, "maxBullets": 30}},
            {"weaponID": "B", "carryingAmmo": 2000000000, "maxAmmo": 2.5}]},
          {"type": "GernadeInputHandler", "HowMuchGernade": -1}]}
    ]})",
                                       "bad.json");
    // One error per bad value, in text order: curBullets -5, carryingAmmo 2000000000, maxAmmo 2.5,
    // HowMuchGernade -1. It must be an ASSERT because the lines below index up to errors[3].
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("bad.json:4:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("count out of range"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("bad.json:5:"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("expected a whole count"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("bad.json:6:"), std::string::npos) << errors[3];
    // The defaults stay.
    auto* wm = scene.FindComponent<WeaponManager>(true);
    ASSERT_NE(wm, nullptr);
    // A refused value costs only its own field: curBullets keeps 0 while maxBullets beside it
    // still takes 30.
    EXPECT_EQ(wm->Weapons[0].weaponStats.curBullets, 0);
    EXPECT_EQ(wm->Weapons[0].weaponStats.maxBullets, 30);
    EXPECT_EQ(scene.FindComponent<GernadeInputHandler>(true)->HowMuchGernade, 3);
}

TEST_F(CombatContentTest, PickupsMustNameAWeaponOfThePlayer) {
    Scene scene("s");
    const auto errors = BuildSceneText(scene, R"({"objects": [
        {"name": "Player", "components": [
          {"type": "WeaponManager", "Weapons": [{"weaponID": "Rifle"}, {"weaponID": "Rifle"}]}]},
        {"name": "Crate", "components": [{"type": "WeaponItem", "weaponId": "Catapult"}]},
        {"name": "Good", "components": [{"type": "WeaponItem", "weaponId": "Rifle"}]}
    ]})",
                                       "range.json");
    // The streamed message is evaluated only when the assertion fails, so errors[0] is never read
    // from an empty vector.
    ASSERT_TRUE(errors.empty()) << errors[0];
    std::vector<std::string> problems;
    CheckCombatContent(scene, "range.json", problems);
    // Three faults: two weapons where eight positions are wanted, the repeated 'Rifle', and the
    // crate's 'Catapult'. The "Good" pickup adds none, though its id is doubled in the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("positions 0 to 7"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("'Rifle' is used by positions 0 and 1"), std::string::npos);
    EXPECT_NE(problems[2].find("range.json:0: Crate: WeaponItem: weaponId 'Catapult'"),
              std::string::npos)
        << problems[2];
}

TEST(CombatContent, TheProvingGroundsPlayerCarriesEveryGunWithItsParts) {
    PlayedWorld world({.systems = 0, .bindings = false});
    auto scene = world.Build("Proving");  // as authored, not woken
    ASSERT_TRUE(scene);
    for (const auto& e : world.problems()) ADD_FAILURE() << e;
    auto* wm = scene->FindComponent<WeaponManager>(true);
    ASSERT_NE(wm, nullptr);
    ASSERT_GE(wm->Weapons.size(), 8u);
    // Order matters as well as presence, since weapons are picked by position: the blast tests
    // select index 7 to get the RPG.
    const char* ids[8] = {"Pistol", "AK", "SMG", "MG", "ShotGun", "Rifle", "Sniper", "RPG"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(wm->Weapons[i].weaponID, ids[i]);
    bool silenced = false;
    for (const WeaponReferenceBase& w : wm->Weapons) {
        SCOPED_TRACE(w.weaponID);
        EXPECT_TRUE(w.weaponModel);
        EXPECT_TRUE(w.rightHandTarget);
        EXPECT_TRUE(w.leftHandTarget);
        EXPECT_TRUE(w.bulletSpawner);
        EXPECT_TRUE(w.pickablePrefab);
        EXPECT_GT(w.weaponStats.maxBullets, 0);
        EXPECT_EQ(w.weaponStats.curBullets, w.weaponStats.maxBullets);
        EXPECT_FALSE(w.muzzle.empty());
        if (w.weaponID != "RPG") {
            EXPECT_TRUE(w.casingPrefab);
        }
        // Gathered over the whole list, as one silenced gun is enough.
        silenced |= w.Silencer;
    }
    EXPECT_TRUE(silenced);
    std::vector<std::string> problems;
    CheckCombatContent(*scene, "Proving.json", problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
}

}  // namespace
}  // namespace tf::test
