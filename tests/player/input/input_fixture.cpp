/*
 * Builds the scenes the input tests run in, from component types and engine systems to a player, a
 * camera rig, obstacles and covers. A player is made in two stages, BeginPlayer for the body and
 * AddPlayerParts for the behaviour, and both leave its root inactive so that fields can be set
 * before activation. The pointers handed back refer to objects in the test's scene.
 */
#include "input_fixture.h"

#include "combat/register_types.h"
#include "enemies/register_types.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/ui/register_types.h"
#include "player/register_camera_types.h"
#include "player/register_types.h"
#include "player/time_manager.h"

namespace tf::test {

InputTypes::InputTypes() {
    RegisterPhysicsTypes();
    RegisterCurveTypes();
    RegisterRenderTypes();
    RegisterUiTypes();  // with the input module: the device and virtual input statics reset
    RegisterCameraTypes();
    RegisterPlayerTypes();
    RegisterCombatTypes();  // the hub's siblings and the takedown
    RegisterEnemyTypes();   // the target lock and marking
    SetLogToStderr(false);  // tests capture the lines they expect
}

InputTest::InputTest() {
    world.engine().AddSystem(std::make_unique<InputSystem>());
    world.engine().AddSystem(std::make_unique<PhysicsSystem>());
}

SceneObject& InputTest::BeginPlayer(const Vec3& position, float yawDegrees) {
    SceneObject& root = world.Create("Player");
    root.SetActive(false);
    root.SetTag("Player");
    // The ground, look and camera rays skip this layer, so the player's own capsule never counts
    // as a hit.
    root.SetLayer(StateManager::kPlayerLayer);
    root.transform().SetPosition(position);
    // Yaw 0 faces +Z; 90 faces +X, with the player's right toward -Z.
    root.transform().SetRotation(AngleAxis(yawDegrees, axis::kUp));
    auto& capsule = root.AddComponent<CapsuleCollider>();
    // Half the height of 1.8, so the capsule spans y 0 to 1.8 and the root's position is at the
    // feet.
    capsule.center = Vec3(0, 0.9f, 0);
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    return root;
}

InputTest::Player InputTest::AddPlayerParts(SceneObject& root) {
    Player p;
    p.root = &root;
    root.AddComponent<TimeManager>();
    p.input = &root.AddComponent<InputHandler>();
    p.hub = &root.AddComponent<StateManager>();
    p.shooting = &root.AddComponent<HandleShooting>();
    p.weapons = &root.AddComponent<WeaponManager>();
    return p;
}

// Each level of the chain takes one motion: the shoulder shifts sideways, the holder's local z
// carries the camera distance, and the mount shakes. The root stays inactive until the chain is
// complete.
InputTest::Rig InputTest::MakeRig() {
    Rig rig;
    SceneObject& root = world.Create("Rig");
    root.SetActive(false);
    SceneObject& shoulder = world.Create("Shoulder", &root.transform());
    shoulder.transform().SetLocalPosition(InputHandler::kStartingPivotPos);
    SceneObject& holder = world.Create("Holder", &shoulder.transform());
    SceneObject& mount = world.Create("Mount", &holder.transform());
    SceneObject& cam = world.Create("MainCamera", &mount.transform());
    cam.SetTag("MainCamera");
    rig.camera = &cam.AddComponent<Camera>();
    rig.shake = &mount.AddComponent<ShakeCamera>();
    rig.look = &root.AddComponent<FreeCameraLook>();
    rig.shoulder = &shoulder.transform();
    rig.holder = &holder.transform();
    rig.cameraObj = &cam;
    root.SetActive(true);
    return rig;
}

BoxCollider& InputTest::Box(const char* name, const Vec3& center, const Vec3& size, int layer) {
    SceneObject& o = world.Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<BoxCollider>();
    // Full extents: a depth of 1 centred at z 10 puts the near face at 9.5.
    box.size = size;
    // Queries see the world as of the last step; the first step must see this size.
    world.scene().Extension<PhysicsWorld>().SyncTransforms();
    return box;
}

// The path is straight, 6 units long, so fraction 0.5 lies at its x 0. The cover caches it at
// start, so run a step before using the cover.
CoverPosition& InputTest::Cover(CoverType type, bool blockStart, bool blockEnd) {
    SceneObject& o = world.Create("Cover");
    auto& cover = o.AddComponent<CoverPosition>();
    cover.coverType = type;
    cover.blockPos1 = blockStart;
    cover.blockPos2 = blockEnd;
    SceneObject& path = world.Create("CoverPath", &o.transform());
    path.AddComponent<BezierCurve>().points = {Vec3(-3, 0, 1), Vec3(3, 0, 1)};
    return cover;
}

// Writes the hub's state directly, without GetInCover, so no slide moves the player. Flags such as
// canAim and aimAtSides keep their earlier values.
void InputTest::InCover(const Player& p, CoverPosition& cover, float fraction, int direction) {
    p.hub->inCover = true;
    p.hub->coverPos = &cover;
    p.hub->coverPercentage = fraction;
    p.hub->coverDirection = direction;
}

// Down and up before any frame runs: the press still reaches the next physics step, but the button
// is not left held.
void InputTest::Tap(const char* button) {
    VirtualInput::SetButton(button, true);
    VirtualInput::SetButton(button, false);
}

}  // namespace tf::test
