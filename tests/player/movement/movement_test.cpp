// Free movement: friction switching, the forces of a step and turning.
#include <ostream>
#include <string>

#include "movement_fixture.h"
#include "platform/physics/collider.h"

namespace tf::test {
namespace {

float Friction(const PlayerMovement& m) { return m.col->material.dynamicFriction; }

TEST_F(MovementTest, GripsOnlyWhenIdleOnTheGround) {
    Build();
    ASSERT_TRUE(move->col);
    struct Case {
        const char* what;
        float h, v;
        bool onGround;
        float friction;
    } const cases[] = {
        {"idle on the ground", 0, 0, true, 1},
        {"moving sideways", 0.3f, 0, true, 0},
        {"moving back", 0, -1, true, 0},
        {"idle in the air", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetInput(c.h, c.v);
        hub->onGround = c.onGround;
        move->Tick();
        EXPECT_EQ(Friction(*move), c.friction);
        EXPECT_EQ(move->col->material.staticFriction, c.friction);
    }
}

TEST_F(MovementTest, StandsFirmOnASlopeWhenIdleAndSlidesOnceMoving) {
    // A frictionless 20° slope falling toward -Z: only the player's grippy material holds it.
    BoxCollider& slope = Box("Slope", Vec3(0), Vec3(12, 1, 12));
    slope.transform().SetEulerAngles(Vec3(-20, 0, 0));
    slope.material.staticFriction = slope.material.dynamicFriction = 0;
    Build(Vec3(0, 1.2f, 0), 0, 0, false);

    Steps(60);  // land and settle
    ASSERT_TRUE(hub->onGround);
    EXPECT_EQ(Friction(*move), 1);
    const Vec3 settled = hub->transform().position();
    Steps(50);
    EXPECT_LT(glm::distance(hub->transform().position(), settled), 0.01f);

    // Moving across the slope: friction goes and the player drifts downhill as well.
    const Vec3 before = hub->transform().position();
    SetInput(1, 0);
    Steps(25);
    EXPECT_EQ(Friction(*move), 0);
    EXPECT_LT(hub->transform().position().z, before.z - 0.1f);
    EXPECT_GT(hub->transform().position().x, before.x + 0.1f);
}

TEST_F(MovementTest, GroundedStepPushesTwiceTheSpeedAlongTheCameraView) {
    // The camera looks along +X and 30° down: forces stay horizontal.
    Build(Vec3(0), 0, 90);
    camera->SetEulerAngles(Vec3(30, 90, 0));
    const Vec3 forward(1, 0, 0), right(0, 0, -1);
    struct Case {
        const char* what;
        bool aiming, walk, reloading;
        float h, v;
        float force;
        Vec3 direction;
    } const cases[] = {
        {"running", false, false, false, 0, 1, 2 * 3 * 10, forward},
        {"running half stick: the force is not scaled", false, false, false, 0, 0.5f, 60, forward},
        // The view's forward is flattened, not rescaled: 30° down it counts cos 30° against
        // the full right.
        {"running diagonally", false, false, false, 1, 1, 60,
         glm::normalize(forward * 0.8660254f + right)},
        {"aiming, also while walking", true, true, false, -1, 0, 2 * 1 * 10, -right},
        {"walking", false, true, false, 0, -1, 2 * 1.5f * 10, -forward},
        {"reloading", false, false, true, 0, 1, 2 * 1.5f * 10, forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetInput(0, 0);
        Steps(1);  // the step uses up the pending force
        ASSERT_EQ(body->pendingForce(), Vec3(0));
        hub->aiming = c.aiming;
        hub->walk = c.walk;
        hub->reloading = c.reloading;
        hub->onGround = true;
        SetInput(c.h, c.v);
        move->Tick();
        const Vec3 f = body->pendingForce();
        EXPECT_NEAR(glm::length(f), c.force, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(f), c.direction), 1, 1e-5f);
        EXPECT_EQ(body->drag, 4);
    }
}

TEST_F(MovementTest, NoForceWithoutInputOrInTheAir) {
    Build();
    hub->onGround = true;
    SetInput(0, 0);
    move->Tick();
    EXPECT_EQ(body->pendingForce(), Vec3(0));
    EXPECT_EQ(body->drag, 4);

    hub->onGround = false;
    SetInput(0, 1);
    move->Tick();
    EXPECT_EQ(body->pendingForce(), Vec3(0));
    EXPECT_EQ(body->drag, 0);
}

// Facing +Z, moving along +X (the camera's view); the look point lies far along -X and up.
struct TurnCase {
    const char* what;
    bool aiming;
    float firstStepDegrees;  // rate × step duration of the remaining 90°
    Vec3 finalForward;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

class TurnTest : public MovementTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsTowardTheMovementOrTheLookPointWhileAiming) {
    const TurnCase& c = GetParam();
    Build(Vec3(0), 0, 90);
    hub->aiming = c.aiming;
    hub->lookPosition = Vec3(-200, 30, 0);
    hub->myDelta = 0.02f;
    SetInput(0, 1);
    move->Tick();
    EXPECT_NEAR(AngleBetween(Forward(), Vec3(0, 0, 1)), c.firstStepDegrees, 0.01f);
    Steps(200);
    EXPECT_GT(glm::dot(Forward(), c.finalForward), 0.9999f);
    EXPECT_NEAR(Forward().y, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Facing, TurnTest,
                         ::testing::Values(TurnCase{"movement", false, 90 * 5 * 0.02f, {1, 0, 0}},
                                           TurnCase{"look", true, 90 * 2 * 0.02f, {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tf::test
