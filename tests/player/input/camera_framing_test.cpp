// The camera framing: distance and collision, the cover framing and yaw windows, the field of
// view with its shot kick, the look ray, and a step with no collaborators at all.
#include "input_fixture.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"

namespace tf::test {
namespace {

class CameraFramingTest : public InputTest {};

struct CollisionCase {
    const char* name;
    bool wall;
    int layer;
    float actualZ;
};
void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

class CameraCollisionTest : public InputTest,
                            public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CameraCollisionTest, PullsTheCameraInFrontOfAnObstacle) {
    const CollisionCase& c = GetParam();
    Rig rig = MakeRig();  // the shoulder rests at z 0.27
    if (c.wall) Box("Wall", Vec3(0, 1.75f, 0.27f - 1 - 0.05f), Vec3(4, 4, 0.1f), c.layer);
    Player p = MakePlayer(false, [](InputHandler& in) { in.cameraNormalZ = -2.5f; });

    Steps(1);
    EXPECT_NEAR(p.input->actualZ, c.actualZ, 1e-4f);
    // curZ closes 15 × 0.02 = 30 % of its gap to actualZ per step.
    float curZ = 0;
    for (int i = 0; i < 3; ++i) {
        curZ += 0.3f * (c.actualZ - curZ);
        EXPECT_NEAR(p.input->curZ, curZ, 1e-4f) << "step " << i + 1;
        EXPECT_NEAR(rig.holder->localPosition().z, curZ, 1e-4f);
        Steps(1);
    }
    EXPECT_NEAR(p.input->actualZ, c.actualZ, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, CameraCollisionTest,
                         ::testing::Values(CollisionCase{"WallOneBehind", true, 0, -1},
                                           CollisionCase{"NothingBehind", false, 0, -2.5f},
                                           CollisionCase{"PlayersOwnLayer", true,
                                                         StateManager::kPlayerLayer, -2.5f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraFramingTest, AimingFromCoverFramesTheCamera) {
    struct Case {
        const char* name;
        CoverType type;
        float fraction;
        int direction;
        bool aim;
        float angleMin, angleMax;
        Vec3 pivot;   // where the shoulder settles
        Vec3 follow;  // the rig's override point (zero when not aiming)
    };
    // The player stands at (3, 0, 4) facing world east (+X): its right is world -Z.
    const Case cases[] = {
        {"full cover, far end",
         CoverType::full,
         1,
         1,
         true,
         -35,
         25,
         {0.23f, 1.75f, 0.27f},
         {2.8f, 0, 3.8f}},
        {"full cover, start",
         CoverType::full,
         0,
         -1,
         true,
         -10,
         40,
         {-0.23f, 1.75f, 0.27f},
         {2.8f, 0, 4.2f}},
        {"half cover, over the top",
         CoverType::half,
         0.5f,
         1,
         true,
         -50,
         50,
         {0.23f, 1.75f, 0.27f},
         {3, 0, 4}},
        {"half cover, around the side",
         CoverType::half,
         1,
         1,
         true,
         -35,
         25,
         {0.23f, 1.25f, 0.27f},
         {2.8f, 0, 3.8f}},
        {"half cover, not aiming",
         CoverType::half,
         0.5f,
         1,
         false,
         0,
         0,
         {0.23f, 1.25f, 0.27f},
         {0, 0, 0}},
    };
    Floor();
    Rig rig = MakeRig();
    Player p = MakePlayer(
        false,
        [](InputHandler& in) {
            InputHandler::CameraValues& cv = in.cameraValues;
            cv.coverLeftMinAngle = -10;
            cv.coverLeftMaxAngle = 40;
            cv.coverRightMinAngle = -35;
            cv.coverRightMaxAngle = 25;
        },
        Vec3(3, 0, 4), 90);
    Steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverPosition& cover = Cover(c.type);
        Steps(1);
        InCover(p, cover, c.fraction, c.direction);
        p.hub->canAim = p.hub->aimAtSides = p.hub->crouching = false;
        rig.look->coverAngleMin = rig.look->coverAngleMax = 0;
        Input::SetAxis("Fire2", c.aim ? 1.0f : 0.0f);
        Steps(200);

        EXPECT_EQ(p.hub->aiming, c.aim);
        EXPECT_EQ(rig.look->inCover, c.aim);
        EXPECT_EQ(rig.look->overrideTarget, c.aim);
        EXPECT_EQ(rig.look->coverDirection, c.direction);
        EXPECT_FLOAT_EQ(rig.look->coverAngleMin, c.angleMin);
        EXPECT_FLOAT_EQ(rig.look->coverAngleMax, c.angleMax);
        const Vec3 pivot = rig.shoulder->localPosition();
        const Vec3 follow = p.input->cameraValues.targetCameraOffset;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pivot[i], c.pivot[i], 1e-3f) << "pivot " << i;
            EXPECT_NEAR(follow[i], c.follow[i], 1e-4f) << "follow point " << i;
            EXPECT_NEAR(rig.look->newTargetPosition[i], c.follow[i], 1e-3f) << "rig " << i;
        }
        Input::SetAxis("Fire2", 0);  // the next cover is reached without aiming
        Steps(1);
    }
}

TEST_F(CameraFramingTest, FieldOfViewKicksOnlyWithRoundsInTheMagazine) {
    Floor();
    // The rig spreads the active crosshair and kicks the mouse look on a shot.
    SceneObject& crosshairs = world.Create("Crosshairs");
    crosshairs.SetActive(false);
    auto& manager = crosshairs.AddComponent<CrosshairManager>();
    manager.crosshairs.emplace_back(&world.Create("Crosshair").AddComponent<Crosshair>());
    crosshairs.SetActive(true);
    Rig rig = MakeRig();
    Player p = MakePlayer(false);
    Steps(30);
    EXPECT_GT(p.input->curFov, 0.95f * 60) << "eased in from 0 within 0.6 s";
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, p.input->curFov);

    struct Case {
        int bullets;
        float targetFov;
        bool wiggle;
    };
    for (const Case& c : {Case{5, 65, true}, Case{0, 60, false}}) {
        SCOPED_TRACE(c.bullets);
        p.hub->actualShooting = true;
        p.shooting->curBullets = c.bullets;
        rig.look->offsetY = 0;
        const float before = p.input->curFov;
        Steps(1);
        EXPECT_FLOAT_EQ(p.input->targetFov, c.targetFov);
        EXPECT_NEAR(p.input->curFov, before + 0.1f * (c.targetFov - before), 1e-4f);
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, p.input->curFov);
        EXPECT_EQ(rig.look->offsetY > 0, c.wiggle) << "the camera kick of a shot";
    }
}

TEST_F(CameraFramingTest, LookRayWritesTheLookPoints) {
    Rig rig = MakeRig();
    // The camera holder stays on the shoulder at (0.23, 1.75, 0.27), looking along +Z.
    Player p = MakePlayer(false, [](InputHandler& in) { in.cameraNormalZ = 0; });
    const Vec3 lookPoint(0.23f, 1.75f, 20.27f);
    const auto expectNear = [](const Vec3& a, const Vec3& b) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "axis " << i;
    };
    // Nothing hit: the aim point is the ray's far end, on the view line, so rounds from the
    // muzzle meet the view line out there rather than 20 ahead.
    const Vec3 rayEnd(0.23f, 1.75f, 150.27f);
    Steps(1);
    expectNear(p.hub->lookPosition, lookPoint);
    expectNear(p.hub->lookHitPosition, rayEnd);

    Box("OwnLayer", Vec3(0, 1.75f, 5), Vec3(4, 4, 1), StateManager::kPlayerLayer);
    Box("Beyond", Vec3(0, 1.75f, 160), Vec3(4, 4, 1));
    Steps(2);
    {
        SCOPED_TRACE("own layer ignored, 150 units at most");
        expectNear(p.hub->lookHitPosition, rayEnd);
    }
    Box("Far", Vec3(0, 1.75f, 110), Vec3(4, 4, 1));
    Steps(2);
    expectNear(p.hub->lookHitPosition, Vec3(0.23f, 1.75f, 109.5f));

    Box("Wall", Vec3(0, 1.75f, 10), Vec3(4, 4, 1));
    Steps(2);
    expectNear(p.hub->lookPosition, lookPoint);
    expectNear(p.hub->lookHitPosition, Vec3(0.23f, 1.75f, 9.5f));

    // A volume on "Ignore Raycast" (a pickup's, a mission's escape line) stops neither the look
    // ray nor the shots that follow it.
    Box("EscapeLine", Vec3(0, 1.75f, 6), Vec3(30, 4, 1), InputHandler::kIgnoreRaycastLayer)
        .isTrigger = true;
    Steps(2);
    expectNear(p.hub->lookHitPosition, Vec3(0.23f, 1.75f, 9.5f));
    EXPECT_FALSE(p.hub->layerMask.Contains(InputHandler::kIgnoreRaycastLayer));

    (void)rig;
}

// A main camera framed off the holder (up and right of the shoulder): the look ray starts at
// it, so the aim point stays under the crosshair instead of beside it; and an obstacle between
// the holder and that camera pulls the whole framing in, so the camera never sits behind a post
// that the holder's own line misses.
TEST_F(CameraFramingTest, AnOffsetCameraCastsTheRayAndIsPulledInByWhatItsLineCrosses) {
    Rig rig = MakeRig();
    rig.cameraObj->transform().SetLocalPosition(Vec3(0.4f, 0.12f, 0));
    Player p = MakePlayer(false, [&](InputHandler& in) {
        in.cameraNormalZ = 0;
        in.sniperValues.MainCameraObj = rig.cameraObj;
    });
    Box("Wall", Vec3(0, 1.75f, 10), Vec3(4, 4, 1));
    Steps(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.hub->lookPosition[i], Vec3(0.63f, 1.87f, 20.27f)[i], 1e-4f);
        EXPECT_NEAR(p.hub->lookHitPosition[i], Vec3(0.63f, 1.87f, 9.5f)[i], 1e-4f);
    }

    // Two units back the holder's line (x 0.23) is clear; the camera's, out to x 0.63, crosses
    // a post whose near face (z -1.35) it meets at 0.81 of its length.
    p.input->cameraNormalZ = -2;
    Box("Post", Vec3(0.6f, 1.8f, -1.4f), Vec3(0.1f, 3, 0.1f));
    Steps(60);
    const Vec3 eye = rig.cameraObj->transform().position();
    EXPECT_GT(eye.z, -1.36f) << "the camera stays on the player's side of the post";
    EXPECT_NEAR(p.input->curZ, -2 * 0.81f, 0.02f) << "the distance comes in with the offset";
    EXPECT_NEAR(rig.cameraObj->transform().localPosition().x, 0.4f * 0.81f, 0.01f);

    // Over the left shoulder the camera's sideways offset goes left with the pivot.
    Input::FeedKey("E", true);
    Steps(1);
    Input::FeedKey("E", false);
    Steps(150);
    EXPECT_NEAR(rig.shoulder->localPosition().x, -0.23f, 0.01f);
    EXPECT_NEAR(rig.cameraObj->transform().localPosition().x, -0.4f, 0.01f)
        << "clear of the post on the right, the whole offset, mirrored";
}

TEST_F(CameraFramingTest, StepRunsWithoutCollaborators) {
    SceneObject& root = world.Create("Bare");
    root.SetActive(false);
    auto& in = root.AddComponent<InputHandler>();
    PlatformController::MobileRef = true;
    root.SetActive(true);
    Steps(1);
    Tap("Fire2");
    Steps(10);
    EXPECT_EQ(InputHandler::Instance.get(), &in);
    EXPECT_TRUE(InputHandler::Aim);
    EXPECT_FLOAT_EQ(in.targetZ, in.cameraNormalZ) << "no hub: never aiming";
    EXPECT_FLOAT_EQ(in.targetFov, in.normalFov);
    EXPECT_GT(in.curFov, 0);
    EXPECT_FLOAT_EQ(in.actualZ, in.targetZ);
}

}  // namespace
}  // namespace tf::test
