#pragma once
// A headless world (no physics system: bodies are plain data here) and builders for the camera
// rig, the player it follows and the crosshair HUD.
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "player/crosshair.h"
#include "player/crosshair_manager.h"
#include "player/free_camera_look.h"
#include "player/platform_controller.h"
#include "testkit/test_world.h"

namespace tf::test {

// Registered before the world is built, so the world's reset reaches the statics.
struct CameraTypes {
    CameraTypes();
};

class CameraTest : public ::testing::Test {
protected:
    struct Rig {
        FreeCameraLook* look = nullptr;
        Transform* shoulder = nullptr;  // the rig's first child (also the tilt pivot here)
        Transform* holder = nullptr;
        Transform* camera = nullptr;
    };
    // rig > shoulder > holder > camera, so the camera's grandparent (the tilt pivot) is the
    // shoulder. `setup` runs on the rig before it is created.
    template <class F>
    Rig MakeRig(F&& setup) {
        SceneObject& root = world.Create("Rig");
        root.SetActive(false);
        SceneObject& shoulder = world.Create("Shoulder", &root.transform());
        shoulder.transform().SetLocalPosition(Vec3(0.5f, 1.6f, 0));
        SceneObject& holder = world.Create("Holder", &shoulder.transform());
        holder.transform().SetLocalPosition(Vec3(0, 0, -2));
        SceneObject& cam = world.Create("Camera", &holder.transform());
        cam.AddComponent<Camera>();
        Rig rig;
        rig.look = &root.AddComponent<FreeCameraLook>();
        rig.shoulder = &shoulder.transform();
        rig.holder = &holder.transform();
        rig.camera = &cam.transform();
        setup(*rig.look);
        // The rig takes its touch-or-mouse flag from the platform switch at creation; a test
        // says which it wants through the field.
        PlatformController::MobileRef = rig.look->Mobile;
        root.SetActive(true);
        return rig;
    }
    Rig MakeRig() {
        return MakeRig([](FreeCameraLook&) {});
    }

    // The player: tagged "Player", with a physics body unless `body` is false.
    SceneObject& Player(const Vec3& position, float yawDegrees = 0, bool body = true,
                        bool kinematic = false);

    // A crosshair group of four images (up, down, left, right) under a canvas.
    Crosshair& MakeCrosshair(const char* name = "Crosshair");
    // A manager listing `crosshairs`, switching on the one at `index`.
    CrosshairManager& MakeManager(std::vector<Crosshair*> crosshairs, int index);

    // Frames of one physics step of 0.02 s each.
    void Steps(int n) { world.Frames(n, 0.02f); }

    CameraTypes types_;
    TestWorld world;
};

}  // namespace tf::test
