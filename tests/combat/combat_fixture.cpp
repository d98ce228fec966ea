/*
 * Builds the world the combat tests share. The header declares types_ ahead of world, so component
 * types are registered before the world is constructed, and the constructor body then adds input,
 * physics and animation. Tests place boxes and targets straight into that world, or call
 * MakeArmed, which wires HUD, player and weapon records together while the player is switched off
 * and activates it last.
 */
#include "combat_fixture.h"

#include "combat/register_types.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_types.h"
#include "platform/input/input_system.h"
#include "platform/input/register_types.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/ui/register_types.h"
#include "player/register_types.h"
#include "player/time_manager.h"

namespace tf::test {

// The position is part of the data, since tests address weapons by number: Weapons[3] is the MG,
// 60 in the magazine and 120 in reserve. AK and Rifle carry equal numbers, so only the ID tells
// them apart.
const WeaponSpec kTestWeapons[8] = {{"Pistol", 7, 21, 0.25f}, {"AK", 30, 90, 0.1f},
                                    {"SMG", 25, 75, 0.07f},   {"MG", 60, 120, 0.08f},
                                    {"ShotGun", 6, 18, 0.8f}, {"Rifle", 30, 90, 0.1f},
                                    {"Sniper", 5, 15, 1.2f},  {"RPG", 1, 2, 1.0f}};

CombatTypes::CombatTypes() {
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterInputTypes();
    RegisterPlayerTypes();
    RegisterCombatTypes();
}

CombatTest::CombatTest() {
    world.engine().AddSystem(std::make_unique<InputSystem>());
    world.engine().AddSystem(std::make_unique<PhysicsSystem>());
    world.engine().AddSystem(std::make_unique<AnimationSystem>());
}

SceneObject& CombatTest::Box(const char* name, const Vec3& center, const Vec3& size, int layer) {
    SceneObject& o = world.Create(name);
    o.SetActive(false);  // the collider takes its size when it enters the world
    o.SetLayer(layer);
    o.transform().SetPosition(center);
    o.AddComponent<BoxCollider>().size = size;
    o.SetActive(true);
    return o;
}

DummyTarget& CombatTest::Target(const char* name, const Vec3& center, const Vec3& size) {
    SceneObject& o = Box(name, center, size, 9);
    return o.AddComponent<DummyTarget>();
}

// The pointers in the result own nothing; they refer to objects in this fixture's world.
CombatTest::Armed CombatTest::MakeArmed(const std::function<void(Armed&)>& configure) {
    Armed a;
    SceneObject& hud = world.Create("Hud");
    a.counter = &world.Create("Counter", &hud.transform()).AddComponent<UiText>();
    a.icons = &world.Create("Icons", &hud.transform());
    for (const WeaponSpec& w : kTestWeapons) world.Create(w.id, &a.icons->transform());
    a.watchButton = &world.Create("WatchAdd", &hud.transform());
    world.Create("Icon", &a.watchButton->transform());
    world.Create("Text", &a.watchButton->transform());
    a.watchButton->SetActive(false);

    SceneObject& root = world.Create("Player");
    a.root = &root;
    // Off while components are added and wired, so none of them starts with its HUD fields still
    // empty.
    root.SetActive(false);
    root.SetTag("Player");
    root.SetLayer(StateManager::kPlayerLayer);
    root.AddComponent<TimeManager>();
    a.hub = &root.AddComponent<StateManager>();
    a.weapons = &root.AddComponent<WeaponManager>();
    a.shooting = &root.AddComponent<HandleShooting>();
    a.weapons->CanvasWeaponText = a.counter;
    a.weapons->CanvasWeaponImage = a.icons;
    a.shooting->CanvasWeaponText = a.counter;
    a.shooting->CanvasWeaponImage = a.icons;
    a.shooting->WatchAddButton = a.watchButton;

    SceneObject& spawner = world.Create("Muzzle", &root.transform());
    spawner.transform().SetLocalPosition(Vec3(0.2f, 1.5f, 0.5f));
    for (const WeaponSpec& s : kTestWeapons) {
        WeaponReferenceBase w;
        w.weaponID = s.id;
        // Magazine and reserve both start full, so the MG's counter begins at 60/120.
        w.weaponStats.curBullets = s.magazine;
        w.weaponStats.maxBullets = s.magazine;
        w.weaponStats.fireRate = s.fireRate;
        w.carryingAmmo = s.reserve;
        w.maxAmmo = s.reserve;
        w.weaponModel = &world.Create(std::string(s.id) + "Model", &root.transform());
        // All eight records share this one muzzle.
        w.bulletSpawner = &spawner.transform();
        a.weapons->Weapons.push_back(std::move(w));
    }
    // The default argument is an empty function, which tests false here; calling it would throw.
    if (configure) configure(a);
    root.SetActive(true);
    Steps(1);  // the hub's start: Init of the inventory, then of shooting
    return a;
}

}  // namespace tf::test
