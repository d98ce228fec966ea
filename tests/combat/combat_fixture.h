#pragma once
// A headless world with physics, animation and input, and a small armed player: a root on the
// player's layer with the time companion, the hub, the weapon inventory and shooting (plus
// the pickup and health components), a HUD counter, an icon group and a watch-advert button.
// Weapon records are built in code, one per position 0..7 with its own magazine and reserve,
// each with a model object so visibility can be checked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/handle_shooting.h"
#include "combat/weapon_manager.h"
#include "platform/ui/ui_text.h"
#include "player/state_manager.h"
#include "test_target.h"
#include "testkit/test_world.h"

namespace tf::test {

struct CombatTypes {
    CombatTypes();
};

struct WeaponSpec {
    const char* id;
    int magazine;
    int reserve;
    float fireRate;
};

// The IDs and counts the tests use, by position in Weapons.
extern const WeaponSpec kTestWeapons[8];

class CombatTest : public ::testing::Test {
protected:
    CombatTest();

    struct Armed {
        SceneObject* root = nullptr;
        StateManager* hub = nullptr;
        WeaponManager* weapons = nullptr;
        HandleShooting* shooting = nullptr;
        UiText* counter = nullptr;
        SceneObject* icons = nullptr;
        SceneObject* watchButton = nullptr;
    };
    // The player at the origin facing +Z. `configure` runs before the root is switched on
    // (and so before the inventory's Init).
    Armed MakeArmed(const std::function<void(Armed&)>& configure = {});
    // A static box (a wall, the ground).
    SceneObject& Box(const char* name, const Vec3& center, const Vec3& size, int layer = 0);
    // A box that registers as a combat target.
    DummyTarget& Target(const char* name, const Vec3& center, const Vec3& size = Vec3(1, 2, 1));

    void Steps(int n) { world.Frames(n, 0.02f); }
    static std::string Text(const UiText* t) { return t ? t->text : "<none>"; }

    CombatTypes types_;
    TestWorld world;
};

}  // namespace tf::test
