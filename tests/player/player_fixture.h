#pragma once
// A headless world with physics and animation, and builders for a small player: a root on the
// player's layer with the time companion and a hub (any StateManager class, so tests can use a
// recording one), and for floors, paths and covers.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/curves/bezier_curve.h"
#include "platform/physics/primitive_colliders.h"
#include "player/cover_position.h"
#include "player/state_manager.h"
#include "player/time_manager.h"
#include "testkit/test_world.h"

namespace tf::test {

// Registered before the world is built, so the world's reset reaches the player's statics.
struct PlayerTypes {
    PlayerTypes();
};

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest();

    // The player's root at `position`, layer 8, tag "Player", with a capsule on its own layer,
    // TimeManager and a hub of class Hub. Components are added to a switched-off object so
    // tests can add siblings before anything is created.
    template <class Hub = StateManager>
    Hub& Player(const Vec3& position = Vec3(0), bool activate = true) {
        SceneObject& root = world.Create("Player");
        root.SetActive(false);
        root.SetTag("Player");
        root.SetLayer(StateManager::kPlayerLayer);
        root.transform().SetPosition(position);
        auto& capsule = root.AddComponent<CapsuleCollider>();
        capsule.center = Vec3(0, 0.9f, 0);
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        root.AddComponent<TimeManager>();
        Hub& hub = root.AddComponent<Hub>();
        if (activate) root.SetActive(true);
        return hub;
    }

    BoxCollider& Box(const char* name, const Vec3& center, const Vec3& size, int layer = 0);
    // A path object with local control points (two points: a straight line).
    BezierCurve& Path(const char* name, std::vector<Vec3> points, Transform* parent = nullptr);
    // A cover object at the origin whose path child runs through `points` (world = local).
    CoverPosition& Cover(std::vector<Vec3> points);
    // An animation controller on its own object with the parameter "CurveSpeed" and the
    // states "Idle", "Vault" and "Climb".
    AnimationController& Controller();

    // Frames of one physics step each.
    void Steps(int n) { world.Frames(n, 0.02f); }

    PlayerTypes types_;
    TestWorld world;
};

}  // namespace tf::test
