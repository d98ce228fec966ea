#pragma once
// A headless world with input and physics, and builders for the player's root (the input
// mapping before the hub, as the player template orders them), the camera rig it frames, a
// floor and covers.
#include <vector>

#include <gtest/gtest.h>

#include "combat/handle_shooting.h"
#include "combat/weapon_manager.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "player/cover_position.h"
#include "player/free_camera_look.h"
#include "player/input_handler.h"
#include "player/platform_controller.h"
#include "player/shake_camera.h"
#include "player/state_manager.h"
#include "testkit/test_world.h"

namespace tf::test {

// Registered before the world is built, so the world's reset reaches every static read here.
struct InputTypes {
    InputTypes();
};

class InputTest : public ::testing::Test {
protected:
    InputTest();

    struct Player {
        SceneObject* root = nullptr;
        InputHandler* input = nullptr;
        StateManager* hub = nullptr;
        HandleShooting* shooting = nullptr;
        WeaponManager* weapons = nullptr;
    };
    // The player's root on layer 8, tagged "Player", without a physics body (so the rig stays
    // where it is built): capsule, TimeManager, InputHandler, StateManager, HandleShooting,
    // WeaponManager. `mobile` is the platform switch's flag; `setup` runs on the input mapping
    // before anything starts.
    template <class F>
    Player MakePlayer(bool mobile, F&& setup, const Vec3& position = Vec3(0),
                      float yawDegrees = 0) {
        SceneObject& root = BeginPlayer(position, yawDegrees);
        Player p = AddPlayerParts(root);
        setup(*p.input);
        PlatformController::MobileRef = mobile;
        root.SetActive(true);
        return p;
    }
    Player MakePlayer(bool mobile) {
        return MakePlayer(mobile, [](InputHandler&) {});
    }

    struct Rig {
        FreeCameraLook* look = nullptr;
        Transform* shoulder = nullptr;  // the rig's first child
        Transform* holder = nullptr;    // the shoulder's first child
        ShakeCamera* shake = nullptr;   // on the camera's parent, below the holder
        SceneObject* cameraObj = nullptr;
        Camera* camera = nullptr;  // tagged "MainCamera"
    };
    // rig > shoulder (already at the resting pivot position) > holder > mount (ShakeCamera) >
    // main camera, at the world origin facing +Z.
    Rig MakeRig();

    // A static box on `layer`; `center` and `size` in world units.
    BoxCollider& Box(const char* name, const Vec3& center, const Vec3& size, int layer = 0);
    // A 40 × 40 floor whose top is at y = 0.
    void Floor() { Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }
    // A cover along +X from (-3, 0, 1) to (3, 0, 1).
    CoverPosition& Cover(CoverType type, bool blockStart = false, bool blockEnd = false);
    // Puts the player into `cover` at `fraction` of its path, facing along it by `direction`.
    static void InCover(const Player& p, CoverPosition& cover, float fraction, int direction);

    // Presses and releases a virtual button between frames: it is down in the next frame.
    static void Tap(const char* button);
    // Frames of one physics step (0.02 s) each.
    void Steps(int n) { world.Frames(n, 0.02f); }

    InputTypes types_;
    TestWorld world;

private:
    SceneObject& BeginPlayer(const Vec3& position, float yawDegrees);
    Player AddPlayerParts(SceneObject& root);
};

}  // namespace tf::test
