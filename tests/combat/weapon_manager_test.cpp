// The weapon inventory: the carried list built from the shop's choice, switching by key,
// button and on-screen arrows with the debounce, the scope after switching to the rifle, the
// HUD counter and icon per weapon, and the holster toggle.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/prefs.h"
#include "player/button_controller.h"
#include "player/input_handler.h"

namespace tf::test {
namespace {

class WeaponManagerTest : public CombatTest {};

// Reads the carried list in its own order, so comparing the result checks the order of the weapons
// as well as which ones are there.
std::vector<std::string> CarriedIds(const WeaponManager& wm) {
    std::vector<std::string> out;
    for (const WeaponReferenceBase* w : wm.AvailableWeapons) out.push_back(w->weaponID);
    return out;
}

// The shop value is not itself a position in Weapons: 3 gives position 0, the pistol, and 2 gives
// position 5, the rifle. Since 0 is a real position, a value without a weapon has to answer -1,
// and that covers negative values and the largest int too.
TEST(WeaponSelection, EveryShopValueMapsToItsPosition) {
    struct Case {
        int selected;
        int position;
    };
    const Case cases[] = {{0, -1}, {1, 1}, {2, 5},  {3, 0},   {4, 4},    {5, 2},
                          {6, 6},  {7, 7}, {8, -1}, {-1, -1}, {100, -1}, {2147483647, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(WeaponManager::PositionForSelectedIndex(c.selected), c.position) << c.selected;
}

struct CarriedCase {
    // False leaves the preference unwritten, which is a different input from a stored 0, though
    // both must end with the MG alone.
    bool set;
    int selected;
    std::vector<std::string> carried;
};

class CarriedListTest : public CombatTest, public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(CarriedListTest, AlwaysStartsWithPositionThreeInHand) {
    const CarriedCase& c = GetParam();
    // Clears the store first, so that the unset case really reads a missing key.
    Prefs::DeleteAll();
    if (c.set) Prefs::SetInt("WeaponSelectedIndex", c.selected);
    Armed a = MakeArmed();
    EXPECT_EQ(CarriedIds(*a.weapons), c.carried);
    ASSERT_NE(a.weapons->ReturnCurrentWeapon(), nullptr);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "MG");
    EXPECT_EQ(a.weapons->weaponIndex, 0);
    EXPECT_EQ(Text(a.counter), "60/120");
    // Exactly the weapon in hand shows; its icon alone is on.
    for (const WeaponReferenceBase& r : a.weapons->Weapons)
        EXPECT_EQ(r.weaponModel->activeSelf(), r.weaponID == "MG") << r.weaponID;
    // Icons are matched to weapons by object name, so an icon must be named exactly like its
    // weapon's ID.
    for (Transform* icon : a.icons->transform().children())
        EXPECT_EQ(icon->object().activeSelf(), icon->object().name() == "MG");
}

INSTANTIATE_TEST_SUITE_P(
    ShopValues, CarriedListTest,
    ::testing::Values(CarriedCase{false, 0, {"MG"}}, CarriedCase{true, 0, {"MG"}},
                      CarriedCase{true, 1, {"MG", "AK"}}, CarriedCase{true, 2, {"MG", "Rifle"}},
                      CarriedCase{true, 3, {"MG", "Pistol"}},
                      CarriedCase{true, 4, {"MG", "ShotGun"}}, CarriedCase{true, 5, {"MG", "SMG"}},
                      CarriedCase{true, 6, {"MG", "Sniper"}}, CarriedCase{true, 7, {"MG", "RPG"}},
                      CarriedCase{true, 9, {"MG"}}, CarriedCase{true, -3, {"MG"}}));

TEST_F(WeaponManagerTest, OneCarriedWeaponStaysInHandWhateverIsPressed) {
    Prefs::DeleteAll();
    Armed a = MakeArmed();
    VirtualInput::SetButton("Switch", true);
    VirtualInput::SetButton("Switch", false);
    Steps(1);
    ButtonController::NextWeapon = true;
    Steps(1);
    ButtonController::PrevWeapon = true;
    Steps(1);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "MG");
    // The requests are used up even with nothing to switch to; a flag left set would stay pending
    // into later steps.
    EXPECT_FALSE(ButtonController::NextWeapon);
    EXPECT_FALSE(ButtonController::PrevWeapon);
}

TEST_F(WeaponManagerTest, DirectSwitchIsDisarmedUntilTheButtonIsLetGoAndTheArrowsStillWork) {
    Prefs::SetInt("WeaponSelectedIndex", 3);  // the pistol, second
    Armed a = MakeArmed();
    VirtualInput::SetButton("Switch", true);  // pressed and held
    Steps(1);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "Pistol");
    // The direct switch clears this flag as it fires, which is why holding the button for five
    // more steps changes nothing. The arrows do not consult it.
    EXPECT_FALSE(a.weapons->switchWeapon);
    Steps(5);  // held: one press, one switch
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "Pistol");
    ButtonController::NextWeapon = true;  // the arrows keep working meanwhile
    Steps(1);
    // Next from the last of two positions wraps round to the first, back to the MG.
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "MG");
    EXPECT_FALSE(a.weapons->switchWeapon);

    VirtualInput::SetButton("Switch", false);
    Steps(1);
    // Letting go does not re-arm the switch directly but schedules it. At 0.02 s a step, the flag
    // is still down after 9 steps (0.18 s) and up after 11 (0.22 s), so the delay must end between
    // the two.
    EXPECT_TRUE(a.weapons->IsScheduled("SwitchButton"));
    Steps(9);  // 0.18 s after the release
    EXPECT_FALSE(a.weapons->switchWeapon);
    Steps(2);
    EXPECT_TRUE(a.weapons->switchWeapon);
    // Previous from position 0 of two wraps to the last position.
    a.weapons->counter = 0;
    ButtonController::PrevWeapon = true;
    Steps(1);
    EXPECT_EQ(a.weapons->counter, 1);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "Pistol");
}

TEST_F(WeaponManagerTest, SwitchingToTheRifleWhileAimingOpensTheScopeLater) {
    Prefs::SetInt("WeaponSelectedIndex", 6);
    SceneObject& scope = world.Create("ScopeImage");
    scope.SetActive(false);
    auto& input = world.Create("Input").AddComponent<InputHandler>();
    input.sniperValues.SniperScopeImage = &scope;
    Armed a = MakeArmed();
    // Aim is already held when the switch happens, so the scope has to be opened by the switch
    // itself and not by a fresh aim press.
    InputHandler::Aim = true;
    ButtonController::NextWeapon = true;
    Steps(1);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "Sniper");
    EXPECT_FALSE(scope.activeSelf());
    Steps(28);  // 0.56 s
    EXPECT_FALSE(scope.activeSelf());
    // Three more steps make 0.62 s since the switch, so the opening must fall between 0.56 s and
    // 0.62 s.
    Steps(3);
    EXPECT_TRUE(scope.activeSelf());
    // Any other weapon closes it at once.
    ButtonController::NextWeapon = true;
    Steps(1);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "MG");
    EXPECT_FALSE(scope.activeSelf());
}

TEST_F(WeaponManagerTest, EachWeaponKeepsItsOwnMagazineAndReserveOnTheCounter) {
    Prefs::SetInt("WeaponSelectedIndex", 3);
    Armed a = MakeArmed();
    a.hub->shoot = true;
    // Three steps last 0.06 s, less than the 0.08 s between shots, so exactly one round leaves the
    // magazine: 60 becomes 59 and the reserve stays at 120.
    Steps(3);  // one shot (the MG's timer is 0.08)
    a.hub->shoot = false;
    EXPECT_EQ(Text(a.counter), "59/120");
    ButtonController::NextWeapon = true;
    Steps(1);
    EXPECT_EQ(Text(a.counter), "7/21");
    // Switching loads the shooting component with the new weapon's magazine, capacity and fire
    // rate; leftovers from the MG would show here as 59 or 60.
    EXPECT_EQ(a.shooting->curBullets, 7);
    EXPECT_EQ(a.shooting->magazineBullets, 7);
    EXPECT_FLOAT_EQ(a.shooting->fireRate, 0.25f);
    ButtonController::NextWeapon = true;
    Steps(1);
    EXPECT_EQ(Text(a.counter), "59/120");
    // The spent round is also kept in the MG's own record, which is how the count survives the
    // trip to the pistol and back.
    EXPECT_EQ(a.weapons->ReturnWeaponWithID("MG")->weaponStats.curBullets, 59);
}

TEST_F(WeaponManagerTest, HolsterKeyEmptiesTheHandsAndShowsTheGunOnTheBody) {
    Prefs::SetInt("WeaponSelectedIndex", 3);
    SceneObject* holster = nullptr;
    Armed a = MakeArmed([&](Armed& arm) {
        holster = &world.Create("MGHolster", &arm.root->transform());
        arm.weapons->Weapons[3].holsterWeapon = holster;
    });
    // The holster object was created active, so finding it off shows that setup hides it while its
    // weapon is in hand.
    EXPECT_FALSE(holster->activeSelf());
    // Press and release both arrive before the step, and that must still count as one press and
    // one toggle.
    Input::FeedKey("H", true);
    Input::FeedKey("H", false);
    Steps(1);
    EXPECT_TRUE(a.hub->meleeWeapon);
    EXPECT_EQ(a.hub->weaponAnimType, 10);
    EXPECT_FALSE(a.weapons->Weapons[3].weaponModel->activeSelf());
    EXPECT_TRUE(holster->activeSelf());
    Input::FeedKey("H", true);
    Input::FeedKey("H", false);
    Steps(1);
    EXPECT_FALSE(a.hub->meleeWeapon);
    // The second press brings back the weapon that was put away, so the holster toggle must not
    // lose the selection.
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "MG");
    EXPECT_TRUE(a.weapons->Weapons[3].weaponModel->activeSelf());
    EXPECT_FALSE(holster->activeSelf());
}

TEST_F(WeaponManagerTest, RecordsWithMissingPartsSwitchPartByPart) {
    Prefs::SetInt("WeaponSelectedIndex", 3);
    Armed a = MakeArmed([](Armed& arm) {
        WeaponReferenceBase& pistol = arm.weapons->Weapons[0];
        // Only the pistol's record loses its parts. The MG starts in hand, so the gaps are first
        // met during the switch, which must skip the absent model and still finish.
        pistol.weaponModel.reset();
        pistol.bulletSpawner.reset();
    });
    ButtonController::NextWeapon = true;
    Steps(1);
    EXPECT_EQ(a.weapons->CurrentWeaponID(), "Pistol");
    a.hub->shoot = true;
    // Two steps are 0.04 s, well inside the pistol's 0.25 s fire rate, so one shot takes the
    // magazine from 7 to 6.
    Steps(2);  // shoots without a spawn point: no ray, the count still goes down
    EXPECT_EQ(a.shooting->curBullets, 6);
    EXPECT_EQ(a.shooting->raysCast, 0);
}

}  // namespace
}  // namespace tf::test
