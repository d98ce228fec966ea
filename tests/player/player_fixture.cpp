/*
 * Sets up the world the player tests share and builds the objects they place in it. The types are
 * registered while the fixture's members are constructed, ahead of the world; the constructor body
 * then adds the physics and animation systems to the finished engine. The builders return
 * references to components whose objects belong to the world's scene, so tests can go on adjusting
 * them before the next step.
 */
#include "player_fixture.h"

#include "combat/register_types.h"
#include "enemies/register_types.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_types.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register_types.h"
#include "player/register_types.h"

namespace tf::test {

PlayerTypes::PlayerTypes() {
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterCurveTypes();
    RegisterPlayerTypes();
    RegisterCombatTypes();  // the hub's siblings and the takedown
    RegisterEnemyTypes();   // the target lock and marking
}

// Runs after `types_` and `world` are constructed, in that order of declaration.
PlayerTest::PlayerTest() {
    world.engine().AddSystem(std::make_unique<PhysicsSystem>());
    world.engine().AddSystem(std::make_unique<AnimationSystem>());
}

BoxCollider& PlayerTest::Box(const char* name, const Vec3& center, const Vec3& size, int layer) {
    SceneObject& o = world.Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// Without a parent the object sits at the scene root, and its local points are world points.
BezierCurve& PlayerTest::Path(const char* name, std::vector<Vec3> points, Transform* parent) {
    SceneObject& o = world.Create(name, parent);
    auto& curve = o.AddComponent<BezierCurve>();
    curve.points = std::move(points);
    return curve;
}

CoverPosition& PlayerTest::Cover(std::vector<Vec3> points) {
    SceneObject& o = world.Create("Cover");
    auto& cover = o.AddComponent<CoverPosition>();
    // Being a child is the only link made here between curve and cover; the cover's curvePath is
    // not set by hand.
    Path("CoverPath", std::move(points), &o.transform());
    return cover;
}

AnimationController& PlayerTest::Controller() {
    std::vector<std::string> errors;
    // The library is reached through a global accessor, and the component below refers to this
    // entry by name alone, so both strings must match.
    EXPECT_TRUE(AnimLibrary::Get().AddControllerText("player_hub_test", R"({
        "parameters": {"CurveSpeed": "float"},
        "layers": [{"name": "Base", "default": "Idle",
                    "states": {"Idle": {}, "Vault": {}, "Climb": {}}}]
    })",
                                                     errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    auto& anim = world.Create("Model").AddComponent<AnimationController>();
    anim.controller = "player_hub_test";
    return anim;
}

}  // namespace tf::test
