// PlayerMovement as content describes it: authored tuning and the ignore list load, and the
// hub's start finds the body, the collider and itself.
#include "movement_fixture.h"
#include "platform/physics/collider.h"

namespace tf::test {
namespace {

using MovementContentTest = PlayerTest;

// Builds the player from scene text instead of the fixture's builders, so the authored property
// names and the reference path are exercised too. With no InputHandler among the components,
// movement has to start and step without one.
TEST_F(MovementContentTest, AuthoredMovementLoadsAndStartsWithThePlayer) {
    // "/Cover:CoverPosition" names a component on an object listed after the player, so the
    // reference can only resolve once the later object exists.
    const char* text = R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Player", "layer": 8,
       "components": [
         {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
         {"type": "PhysicsBody", "mass": 4, "freezeRotationX": true, "freezeRotationY": true,
          "freezeRotationZ": true},
         {"type": "TimeManager"}, {"type": "StateManager"},
         {"type": "PlayerMovement", "runSpeed": 4, "turnSpeed": 8, "coverMaxSpeed": 4,
          "ignoreCover": ["/Cover:CoverPosition"]}]},
      {"name": "Cover", "position": [0, 0.5, 3],
       "components": [{"type": "BoxCollider", "size": [4, 1, 0.5]}, {"type": "CoverPosition"}],
       "children": [{"name": "Line", "components": [
         {"type": "BezierCurve", "points": [[-2, 0.5, -0.6], [2, 0.5, -0.6]]}]}]}
    ]})";
    auto scene = std::make_unique<Scene>("Proving");
    for (const auto& e : BuildSceneText(*scene, text, "movement_test.json")) ADD_FAILURE() << e;
    // The engine takes ownership and `scene` is null from here on; the checks go through
    // world.scene().
    world.engine().SetSceneNow(std::move(scene));
    // Starting and landing must be over before the friction check, since grip is 1 only when idle
    // on the ground.
    Steps(2);

    auto* move = world.scene().FindComponent<PlayerMovement>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->runSpeed, 4);
    EXPECT_EQ(move->turnSpeed, 8);
    EXPECT_EQ(move->coverMaxSpeed, 4);
    // Not in the text, so this is the default left untouched.
    EXPECT_EQ(move->walkSpeed, 1.5f);
    // Running at the authored 4 gives 4 × 10; the walking speed would give 15.
    EXPECT_EQ(move->speed(), 40);
    ASSERT_EQ(move->ignoreCover.size(), 1u);
    EXPECT_EQ(move->ignoreCover[0].get(), world.scene().FindComponent<CoverPosition>());
    EXPECT_EQ(move->states.get(), StateManager::Instance.get());
    EXPECT_NE(move->rb.get(), nullptr);
    ASSERT_NE(move->col.get(), nullptr);
    EXPECT_EQ(move->col->material.dynamicFriction, 1);  // standing on the floor
    EXPECT_EQ(move->ih.get(), nullptr);
}

}  // namespace
}  // namespace tf::test
