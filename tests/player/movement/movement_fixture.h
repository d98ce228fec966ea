#pragma once
// A small player that moves: the hub's test player with a physics body, PlayerMovement and an
// input mapping that is switched off (the tests write the hub's inputs themselves) but carries
// a camera holder, plus builders for floors, slopes and cover boxes, all with real physics.
#include "platform/input/input.h"
#include "platform/physics/physics_body.h"
#include "player/input_handler.h"
#include "player/player_movement.h"
#include "player_fixture.h"

namespace tf::test {

class MovementTest : public PlayerTest {
protected:
    MovementTest() { Input::ResetStatics(); }
    ~MovementTest() override { Input::ResetStatics(); }

    // The player at `position` facing `yaw` degrees, with a flat floor under the origin and a
    // camera holder looking along `cameraYaw`. Started by one step, standing still.
    void Build(const Vec3& position = Vec3(0), float yaw = 0, float cameraYaw = 0,
               bool floor = true) {
        if (floor) Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        camera = &world.Create("CameraHolder").transform();
        camera->SetEulerAngles(Vec3(0, cameraYaw, 0));
        hub = &Player(position, false);
        SceneObject& root = hub->object();
        root.transform().SetEulerAngles(Vec3(0, yaw, 0));
        body = &root.AddComponent<PhysicsBody>();
        body->SetFreezeRotation(true);
        input = &root.AddComponent<InputHandler>();
        input->SetEnabled(false);
        input->camTrans = camera;
        move = &root.AddComponent<PlayerMovement>();
        if (withPaths) {
            hub->vaultCurve = &Path("VaultPath", {{0, 0, 0}, {0, 0, 3}}, &root.transform());
            hub->climpCurve =
                &Path("ClimbPath", {{0, 0, 0}, {0, 2, 0.5f}, {0, 2, 1.5f}}, &root.transform());
        }
        root.SetActive(true);
        Steps(1);
    }

    // A cover box centred at `center`; its path runs through `points`, local to the box.
    CoverPosition& CoverBox(const Vec3& center, const Vec3& size, CoverType type,
                            std::vector<Vec3> points) {
        BoxCollider& box = Box("CoverBox", center, size);
        auto& cover = box.object().AddComponent<CoverPosition>();
        cover.coverType = type;
        Path("CoverPath", std::move(points), &box.transform());
        return cover;
    }

    // Puts the player into `cover` at `fraction` without the slide, as the hub leaves it.
    void Enter(CoverPosition& cover, float fraction) {
        hub->coverPos = &cover;
        hub->inCover = true;
        hub->walk = true;
        hub->coverPercentage = fraction;
        hub->transform().SetPosition(cover.curvePath->GetPointAt(fraction) * Vec3(1, 0, 1));
    }

    void SetInput(float h, float v) {
        hub->horizontal = h;
        hub->vertical = v;
    }

    Vec3 Forward() const { return hub->transform().forward(); }

    bool withPaths = false;
    StateManager* hub = nullptr;
    PhysicsBody* body = nullptr;
    InputHandler* input = nullptr;
    PlayerMovement* move = nullptr;
    Transform* camera = nullptr;
};

}  // namespace tf::test
