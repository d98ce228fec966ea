// The weapon screen: free, locked-with-price and freed-by-mission slots, the charge at every
// start while locked, the battery third, refusals, the value written for the inventory, and
// the stat bars' shared direction.
#include <functional>
#include <iterator>

#include "combat/weapon_manager.h"
#include "core/preference_keys.h"
#include "frontend/button_which_show_weapon_one_by_one.h"
#include "frontend/canvas_panel_handler.h"
#include "frontend/stages_selection_with_animation.h"
#include "frontend/weapon_info.h"
#include "frontend/weapon_slots.h"
#include "menu_fixture.h"
#include "platform/content/json_reader.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

constexpr const char* kScreen = "Canvas/WeaponSelection";
using Screen = Button_Which_Show_Weapon_OneByOne;

class WeaponScreen : public MenuScene {
protected:
    // Back on the mission strip and Play again, as after a mission the player came back from.
    void Again() {
        CanvasPanelHandler::Instance->Mode_Back();
        world.Frames(1);
        Tap("Canvas/LevelSelection/PlayMission");
    }
    // Opens the menu on the strip with `coins` and the missions `completed`, then Play on
    // mission 1 brings up the weapon screen.
    void OpenScreen(int coins, std::initializer_list<int> completed = {}) {
        Write(pref::kCoins, coins);
        for (int m : completed) Write(*pref::LevelCompletedKey(m), pref::kFlagOn);
        Write(pref::kPanelNumber, pref::kPanelMissionStrip);
        Open();
        while (StagesSelectionWithAnimation::Counter != 0)
            Tap("Canvas/LevelSelection/PreviousButton");
        Tap("Canvas/LevelSelection/PlayMission");
        ASSERT_TRUE(Shown(kScreen));
    }
    Screen& screen() { return *Get<Screen>(kScreen); }
    void ToSlot(int slot) {
        for (int i = 0; i < 6 && Screen::CounterForWeapon != slot; ++i)
            Tap(std::string(kScreen) + "/NextWeapon");
        ASSERT_EQ(Screen::CounterForWeapon, slot);
    }
    void Select() { Tap(std::string(kScreen) + "/SelectButton"); }
    std::string LockLabel() {
        std::string path = std::string(kScreen) + "/InfoCard/LockText";
        return Shown(path) ? Get<UiText>(path)->text : "";
    }
};

// The weaponIDs of the player's weapon list, in order, as the player template authors them.
std::vector<std::string> PlayerWeaponIds() {
    Value root;
    std::vector<std::string> errors;
    EXPECT_TRUE(
        ReadJsonFile(std::string(TENFOLD_TEST_CONTENT) + "/templates/Player.json", root, errors));
    std::vector<std::string> ids;
    std::function<void(const Value&)> walk = [&](const Value& v) {
        if (v.IsArray()) {
            for (const Value& i : v.items()) walk(i);
            return;
        }
        if (!v.IsObject()) return;
        if (const Value* w = v.Find("Weapons"); w && w->IsArray() && ids.empty()) {
            for (const Value& e : w->items())
                if (const Value* id = e.Find("weaponID")) ids.push_back(id->AsString());
            return;
        }
        for (const auto& [key, member] : v.members()) walk(member);
    };
    walk(root);
    return ids;
}

struct SlotCase {
    int slot;
    const char* weapon;  // the model the screen shows, and what the mission must hand over
    int freedBy;         // completion key that frees it (0: always free)
    int price;
    const char* label;
};

const SlotCase kSlotCases[] = {
    {0, "Rifle", 0, 0, ""},
    {1, "RPG", 2, 100, "UNLOCK AT LEVEL 3 / 100 Coins"},
    {2, "SMG", 4, 200, "UNLOCK AT LEVEL 5 / 200 Coins"},
    {3, "Sniper", 6, 300, "UNLOCK AT LEVEL 7 / 300 Coins"},
    {4, "AK", 8, 400, "UNLOCK AT LEVEL 9 / 400 Coins"},
    {5, "Pistol", 9, 500, "UNLOCK AT LEVEL 10 / 500 Coins"},
};

class EachSlot : public WeaponScreen, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(EachSlot, HandsOverTheWeaponItShows) {
    const SlotCase& c = GetParam();
    OpenScreen(1000, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ToSlot(c.slot);
    EXPECT_TRUE(Shown(std::string(kScreen) + "/WeaponStage/" + c.weapon));
    EXPECT_TRUE(Shown(std::string("Backdrop/Soldier/Hips/Spine/Chest/RightShoulder/WeaponHolder/") +
                      c.weapon));
    Select();
    const int position = WeaponManager::PositionForSelectedIndex(Read(pref::kWeaponSelectedIndex));
    const std::vector<std::string> ids = PlayerWeaponIds();
    ASSERT_GE(position, 0);
    ASSERT_LT(position, static_cast<int>(ids.size()));
    EXPECT_EQ(ids[static_cast<std::size_t>(position)], c.weapon);
}

TEST_P(EachSlot, IsLockedWithItsPriceUntilItsMissionIsDone) {
    const SlotCase& c = GetParam();
    OpenScreen(c.price + 30);
    ToSlot(c.slot);
    if (c.slot == 0) Tap(std::string(kScreen) + "/PreviousWeapon"), ToSlot(0);
    EXPECT_EQ(LockLabel(), c.label);
    Select();
    EXPECT_EQ(Read(pref::kCoins), 30) << "charged its price while locked";
    EXPECT_EQ(Read(pref::kWeaponSelectedIndex), weapon_slots::kSlots[c.slot].selectedIndex);
}

// The slots that start locked: every one but the first, which is always free.
class EachLockedSlot : public EachSlot {};

TEST_P(EachLockedSlot, IsFreeOnceItsMissionIsDone) {
    const SlotCase& c = GetParam();
    Write(pref::kFirstTime, 1);
    OpenScreen(10, {c.freedBy});
    ToSlot(c.slot);
    EXPECT_EQ(LockLabel(), "");
    Select();
    EXPECT_EQ(Read(pref::kCoins), 10);
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Loading"));
}

TEST_P(EachLockedSlot, ShortOfCoinsOffersTheVideoAndChargesNothing) {
    const SlotCase& c = GetParam();
    OpenScreen(c.price - 1);
    ToSlot(c.slot);
    Select();
    EXPECT_TRUE(Shown(std::string(kScreen) + "/RewardVideoPanel"));
    EXPECT_EQ(Read(pref::kCoins), c.price - 1);
    EXPECT_FALSE(Prefs::HasKey("WeaponSelectedIndex"));
    EXPECT_EQ(Read(pref::kHealthBar), 1.0f);
    EXPECT_FALSE(Shown(std::string(kScreen) + "/Loading"));
}

std::string SlotName(const ::testing::TestParamInfo<SlotCase>& i) { return i.param.weapon; }

INSTANTIATE_TEST_SUITE_P(Slots, EachSlot, ::testing::ValuesIn(kSlotCases), SlotName);
INSTANTIATE_TEST_SUITE_P(Slots, EachLockedSlot,
                         ::testing::ValuesIn(std::begin(kSlotCases) + 1, std::end(kSlotCases)),
                         SlotName);

TEST_F(WeaponScreen, OpensOnTheHighestFreeSlot) {
    OpenScreen(0, {2, 4, 8});
    EXPECT_EQ(Screen::CounterForWeapon, 4);
    EXPECT_TRUE(Shown(std::string(kScreen) + "/WeaponStage/AK"));
    // Slot 5 is still locked and priced; Next from it wraps round to slot 0.
    ToSlot(5);
    EXPECT_EQ(LockLabel(), "UNLOCK AT LEVEL 10 / 500 Coins");
    Tap(std::string(kScreen) + "/NextWeapon");
    EXPECT_EQ(Screen::CounterForWeapon, 0);
    Tap(std::string(kScreen) + "/PreviousWeapon");
    EXPECT_EQ(Screen::CounterForWeapon, 5);
}

TEST_F(WeaponScreen, TheFirstStartSpendsAThirdOfTheBatteryAndAsksForTheDifficulty) {
    OpenScreen(50);  // what a fresh store holds
    Write(pref::kHealthBar, 1.0f);
    EXPECT_EQ(Screen::CounterForWeapon, 0);
    EXPECT_EQ(LockLabel(), "");
    adverts->calls.clear();
    Select();
    EXPECT_EQ(Read(pref::kWeaponSelectedIndex), 2);
    EXPECT_NEAR(Read(pref::kHealthBar), 0.6667f, 1e-4);
    // The difficulty panel, not the loading object that would switch to the mission first.
    EXPECT_TRUE(Shown("Canvas/DifficultyLevel"));
    EXPECT_FALSE(Shown(std::string(kScreen) + "/Loading"));
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"hide banner", "banner 1"}));
    // The models leave with the menu character's weapon holder.
    EXPECT_FALSE(Shown(std::string(kScreen) + "/WeaponStage/Rifle"));
    EXPECT_FALSE(Shown("Backdrop/Soldier/Hips/Spine/Chest/RightShoulder/WeaponHolder"));
}

TEST_F(WeaponScreen, OnceADifficultyWasChosenOnlyTheLoadingShows) {
    Write(pref::kFirstTime, 1);
    OpenScreen(50);
    Select();
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Loading"));
    EXPECT_FALSE(Shown("Canvas/DifficultyLevel"));
}

TEST_F(WeaponScreen, ALockedWeaponIsChargedAtEveryStartAndTwoPressesChargeOnce) {
    Write(pref::kFirstTime, 1);
    OpenScreen(250);
    ToSlot(1);
    screen().SelectButton();
    screen().SelectButton();  // the same frame
    EXPECT_EQ(Read(pref::kCoins), 150);
    EXPECT_NEAR(Read(pref::kHealthBar), 0.6667f, 1e-4);
    // Back and start again with the same locked weapon: charged again.
    Again();
    EXPECT_TRUE(Shown(std::string(kScreen) + "/WeaponStage/RPG"));
    Select();
    EXPECT_EQ(Read(pref::kCoins), 50);
    // With 50 left the third start is refused.
    Again();
    Select();
    EXPECT_EQ(Read(pref::kCoins), 50);
    EXPECT_TRUE(Shown(std::string(kScreen) + "/RewardVideoPanel"));
}

TEST_F(WeaponScreen, ThreeStartsEmptyTheBatteryAndTheFourthOpensTheRecharge) {
    Write(pref::kFirstTime, 1);
    OpenScreen(50);
    Write(pref::kHealthBar, 1.0f);
    for (int i = 0; i < 3; ++i) {
        Select();
        ASSERT_TRUE(Shown(std::string(kScreen) + "/Loading")) << i;
        Again();
    }
    EXPECT_LT(Read(pref::kHealthBar), 0.1f);
    Prefs::DeleteAll();  // nothing below may write a key
    Write(pref::kHealthBar, 0.05f);
    Write(pref::kCoins, 50);
    Select();
    EXPECT_TRUE(Shown("Canvas/CoinsAndBattery/RechargePanel"));
    EXPECT_FALSE(Shown(std::string(kScreen) + "/Loading"));
    EXPECT_FALSE(Prefs::HasKey("WeaponSelectedIndex"));
    EXPECT_EQ(Read(pref::kHealthBar), 0.05f);
}

TEST_F(WeaponScreen, TheFirstBarToMoveFixesTheDirectionUntilTheNextArrow) {
    OpenScreen(0);
    WeaponInfo& info = *Get<WeaponInfo>(std::string(kScreen) + "/InfoCard");
    world.Seconds(2);
    ASSERT_EQ(info.Bar1->fillAmount, info.Weapon1Range[0]);
    // Slot 0 to slot 1 (the RPG): damage rises, fire rate falls.
    ASSERT_GT(info.Weapon2Range[0], info.Weapon1Range[0]);
    ASSERT_LT(info.Weapon2Range[1], info.Weapon1Range[1]);
    Tap(std::string(kScreen) + "/NextWeapon");
    world.Seconds(2);
    EXPECT_EQ(info.Bar1->fillAmount, info.Weapon2Range[0]);
    EXPECT_EQ(info.Bar2->fillAmount, info.Weapon1Range[1]) << "held by the shared latch";
    EXPECT_TRUE(WeaponInfo::Up);
    EXPECT_FALSE(WeaponInfo::Down);
    // Only an arrow releases the latch.
    screen().NextButton();
    EXPECT_FALSE(WeaponInfo::Up);
    EXPECT_FALSE(WeaponInfo::Down);
}

}  // namespace
}  // namespace tf::test
