// The auto-target lock: the shoulder pivot points at the locked enemy; an enemy off screen
// releases the lock in that same frame.
#include "camera_fixture.h"
#include "enemies/look_target.h"
#include "platform/input/virtual_input.h"
#include "platform/render/mesh_renderer.h"

namespace tf::test {
namespace {

class RigLockTest : public CameraTest {
protected:
    // An enemy at `position` whose first child's second child carries the renderer that
    // tells whether it is on screen.
    SceneObject& Enemy(const Vec3& position, bool onScreen) {
        SceneObject& enemy = world.Create("Soldier");
        enemy.transform().SetPosition(position);
        SceneObject& model = world.Create("Model", &enemy.transform());
        world.Create("Hips", &model.transform());
        renderer = &world.Create("Body", &model.transform()).AddComponent<MeshRenderer>();
        renderer->SetVisibleFromCulling(onScreen);
        return enemy;
    }
    // The player with its LookTarget whose marker sits on `enemy`, and a rig that knows it.
    Rig LockOn(SceneObject& enemy) {
        SceneObject& player = Player(Vec3(0));
        auto& look = player.AddComponent<LookTarget>();
        cursor = &world.Create("TargetCursor", &enemy.transform());
        look.TargetCursor = cursor;
        Rig rig = MakeRig([&](FreeCameraLook& l) {
            l.Mobile = true;
            l.turnsmoothing = 0;
            l.lookAngle = 40;
            l.Player_For_LockTarget = &player;
        });
        LookTarget::TargetLockedRef = LookTarget::aimingRef = true;
        LookTarget::Target = &enemy;
        LookTarget::MakeItChild = false;
        LookTarget::currentName = enemy.name();
        return rig;
    }

    MeshRenderer* renderer = nullptr;
    SceneObject* cursor = nullptr;
};

TEST_F(RigLockTest, LockedEnemyOnScreenIsPointedAtAndTheYawIsKept) {
    SceneObject& enemy = Enemy(Vec3(6, 1.6f, 8), true);
    Rig rig = LockOn(enemy);
    rig.look->OffSetQuat = Quat(1, 0.1f, 0, 0);
    VirtualInput::SetAxis("HorizontalPad", 3);
    Steps(2);
    EXPECT_TRUE(LookTarget::TargetLockedRef);
    EXPECT_FLOAT_EQ(rig.look->lookAngle, 40);  // look input is not applied
    EXPECT_TRUE(rig.look->OnlyOnce);
    EXPECT_LT(AngleBetween(rig.look->transform().rotation(), Quat(1, 0, 0, 0)), 1e-3f);
    // The orientation toward the enemy with the weapon's offset added to x, not normalised.
    const Vec3 from = rig.shoulder->position();
    const Quat q = LookRotation(Vec3(6, 1.6f, 8) - from);
    EXPECT_NEAR(rig.look->rotation.x, q.x + 0.1f, 1e-5f);
    EXPECT_NEAR(rig.look->rotation.w, q.w, 1e-5f);

    rig.look->OffSetQuat = Quat(1, 0, 0, 0);
    Steps(1);
    const Vec3 aim = rig.shoulder->forward();
    const Vec3 want = glm::normalize(Vec3(6, 1.6f, 8) - rig.shoulder->position());
    EXPECT_GT(glm::dot(aim, want), 0.9999f);
}

TEST_F(RigLockTest, EnemyOffScreenReleasesTheLockAndBringsTheCrosshairBack) {
    Crosshair& crosshair = MakeCrosshair();
    SceneObject& enemy = Enemy(Vec3(0, 1.6f, 12), true);
    Rig rig = LockOn(enemy);
    Steps(1);
    Crosshair::DisableCursorImage();  // what starting the lock does

    renderer->SetVisibleFromCulling(false);
    Steps(1);
    EXPECT_FALSE(LookTarget::TargetLockedRef);
    EXPECT_FALSE(LookTarget::aimingRef);
    EXPECT_TRUE(LookTarget::MakeItChild);
    EXPECT_TRUE(LookTarget::currentName.empty());
    EXPECT_EQ(cursor->transform().parent(), nullptr);
    EXPECT_FALSE(cursor->activeSelf());
    for (const auto& part : crosshair.parts) EXPECT_TRUE(part.image->enabled());
    // That frame still pointed at the enemy; the next one turns by lookAngle again.
    EXPECT_GT(glm::dot(rig.shoulder->forward(),
                       glm::normalize(enemy.transform().position() - rig.shoulder->position())),
              0.9999f);
    VirtualInput::SetAxis("HorizontalPad", 0);
    Steps(1);
    EXPECT_LT(AngleBetween(rig.look->transform().rotation(), AngleAxis(40, axis::kUp)), 1e-2f);
}

TEST_F(RigLockTest, LockedEnemyDestroyedMidLockIsReleasedWithoutFailing) {
    SceneObject& enemy = Enemy(Vec3(0, 1.6f, 12), true);
    LockOn(enemy);
    Steps(1);
    world.scene().Destroy(enemy);
    Steps(2);
    EXPECT_FALSE(LookTarget::TargetLockedRef);
    EXPECT_TRUE(LookTarget::MakeItChild);
}

}  // namespace
}  // namespace tf::test
