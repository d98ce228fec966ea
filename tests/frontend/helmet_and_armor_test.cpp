// Helmet and armour: the two stored switches and how they dress the soldier, on the menu's
// panel and on the player of a mission.
#include "core/preference_keys.h"
#include "frontend/helmet_and_armor_selection_script.h"
#include "menu_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_image.h"

namespace tf::test {
namespace {

constexpr const char* kHead = "Backdrop/Soldier/Hips/Spine/Chest/Neck/Head";
constexpr const char* kVest = "Backdrop/Soldier/Hips/Spine/Chest/VestMesh";
constexpr const char* kPanel = "Canvas/HelmetAndArmorPanel";

class HelmetAndArmor : public MenuScene {
protected:
    // The panel number is stored before the scene opens because the menu picks its first panel
    // from it. A failed ASSERT here leaves only this helper, not the calling test.
    void OpenPanel() {
        Write(pref::kPanelNumber, pref::kPanelMainMenu);
        Open();
        Tap("Canvas/MainMenuPanel/HelmetButton");
        ASSERT_TRUE(Shown(kPanel));
    }
    // Helmet and cap are separate objects on the head, and the tests check both because putting
    // one on must hide the other.
    bool Helmet() { return Shown(std::string(kHead) + "/Helmet"); }
    bool Cap() { return Shown(std::string(kHead) + "/Cap"); }
    // Armour shows only as a texture on the same vest mesh: "metal" when worn, "camouflage" when
    // not.
    std::string Vest() { return Get<MeshRenderer>(kVest)->material.mainTexture; }
    std::string Switch(const char* name) {
        return Get<UiImage>(std::string(kPanel) + "/Card/" + name)->sprite;
    }
};

TEST_F(HelmetAndArmor, AFreshSoldierWearsACapAndPlainClothesAndOnePressEachDressesHim) {
    OpenPanel();
    EXPECT_TRUE(Cap());
    EXPECT_FALSE(Helmet());
    EXPECT_EQ(Vest(), "camouflage");
    EXPECT_EQ(Switch("HelmetSwitch"), "ui/menu/switch_off.png");
    EXPECT_EQ(Switch("ArmorSwitch"), "ui/menu/switch_off.png");
    Tap(std::string(kPanel) + "/Card/HelmetSwitch");
    Tap(std::string(kPanel) + "/Card/ArmorSwitch");
    EXPECT_EQ(Read(pref::kHelmet), 1);
    EXPECT_EQ(Read(pref::kArmor), 1);
    EXPECT_TRUE(Helmet());
    EXPECT_FALSE(Cap());
    EXPECT_EQ(Vest(), "metal");
    EXPECT_EQ(Switch("HelmetSwitch"), "ui/menu/switch_on.png");
    EXPECT_EQ(Switch("ArmorSwitch"), "ui/menu/switch_on.png");
    // Back closes the panel; the choice stays stored and worn.
    adverts->calls.clear();
    // The record was cleared just before, so the list below holds only what closing the panel
    // calls: the banner is hidden and no interstitial is shown.
    Tap(std::string(kPanel) + "/BackButton");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"hide banner"}));
    EXPECT_EQ(Read(pref::kHelmet), 1);
    EXPECT_TRUE(Helmet());
}

// A press must write 0 for a stored value that is not zero. Computing 1 - value would turn 7 into
// -6 and -1 into 2, and both would still count as worn.
TEST_F(HelmetAndArmor, AnyNonZeroValueCountsAsWornAndTheNextPressTakesItOff) {
    Write(pref::kHelmet, 7);
    Write(pref::kArmor, -1);
    OpenPanel();
    EXPECT_TRUE(Helmet());
    EXPECT_EQ(Vest(), "metal");
    Tap(std::string(kPanel) + "/Card/HelmetSwitch");
    Tap(std::string(kPanel) + "/Card/ArmorSwitch");
    EXPECT_EQ(Read(pref::kHelmet), 0);
    EXPECT_EQ(Read(pref::kArmor), 0);
    EXPECT_TRUE(Cap());
    EXPECT_EQ(Vest(), "camouflage");
}

TEST_F(HelmetAndArmor, EveryThirdCloseOfThePanelUsesTheAlternativeInterstitial) {
    OpenPanel();
    auto& s = *Get<HelmetAndArmorSelectionScript>(std::string(kPanel) + "/Selection");
    // The closes are counted across calls: the first two use placement 0 and the third uses 4. The
    // handler is called directly, so the panel need not be reopened each time.
    for (int i = 0; i < 3; ++i) s.AD_Weapon_Close();
    EXPECT_EQ(adverts->Only("interstitial"),
              (std::vector<std::string>{"interstitial 0", "interstitial 0", "interstitial 4"}));
}

// The player of every mission carries the same component on its own model.
class PlayerDressing : public ::testing::Test {
protected:
    PlayedWorld world{{.systems = 0, .bindings = false}};
};

TEST_F(PlayerDressing, TheMissionsPlayerIsDressedFromTheStoredChoiceAtStart) {
    // Stored before the player is spawned, since the choice is read at start. Armour is left
    // unset, so the vest must stay plain while the helmet is on.
    Write(pref::kHelmet, 1);
    SceneObject* group = world.Spawn("Player");
    ASSERT_TRUE(group) << ::testing::PrintToString(world.problems());
    world.Frames(1);
    // Unlike the menu's soldier, the mission's player keeps its bones under Player/Model, so the
    // menu's path constants do not fit here.
    Transform* head = group->transform().Find("Player/Model/Hips/Spine/Chest/Neck/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->Find("Helmet")->object().activeInHierarchy());
    EXPECT_FALSE(head->Find("Cap")->object().activeInHierarchy());
    auto* vest = group->transform().Find("Player/Model/Hips/Spine/Chest/VestMesh");
    EXPECT_EQ(vest->object().GetComponent<MeshRenderer>()->material.mainTexture, "camouflage");
}

}  // namespace
}  // namespace tf::test
