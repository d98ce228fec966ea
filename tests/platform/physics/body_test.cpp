// Physics bodies: force, drag and impulse arithmetic over fixed steps, gravity and resting
// contact, torque, frozen axes, spawned templates.
#include "physics_fixture.h"

namespace tf::test {
namespace {

using BodyTest = PhysicsTest;
constexpr float kStep = 0.02f;

TEST_F(BodyTest, ForceAndDragFollowTheStepRule) {
    struct Case {
        float mass, drag;
        Vec3 force;  // added before every step
        ForceMode mode;
        int steps;
    };
    const Case cases[] = {
        {1, 0, {10, 0, 0}, ForceMode::Force, 1},
        {2, 4, {10, 0, 0}, ForceMode::Force, 5},
        {3, 4, {0, 0, 6}, ForceMode::Acceleration, 3},
        {1, 10, {0, 0, 0}, ForceMode::Force, 4},  // drag alone slows the start velocity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        PhysicsBody& body = BodyBall("ball", {0, 5, 0}, 0.5f);
        body.mass = c.mass;
        body.drag = c.drag;
        body.SetVelocity({0, 0, 1});
        world.Frames(1, 0.0f);  // the body enters the world, no step yet
        Vec3 v{0, 0, 1}, x{0, 5, 0};
        for (int i = 0; i < c.steps; ++i) {
            body.AddForce(c.force, c.mode);
            world.Frames(1, kStep);
            const Vec3 a = c.mode == ForceMode::Force ? c.force / c.mass : c.force;
            v = (v + a * kStep) / (1 + c.drag * kStep);
            x += v * kStep;
        }
        EXPECT_NEAR(body.velocity().x, v.x, 1e-4f);
        EXPECT_NEAR(body.velocity().z, v.z, 1e-4f);
        EXPECT_NEAR(body.position().x, x.x, 1e-4f);
        EXPECT_NEAR(body.position().z, x.z, 1e-4f);
        EXPECT_EQ(body.pendingForce(), Vec3(0));
        world.scene().Destroy(body.object());
        world.Frames(1, 0.0f);
    }
}

TEST_F(BodyTest, ImpulsesActAtOnceAndScaleWithMass) {
    PhysicsBody& body = BodyBall("ball", {0, 5, 0}, 0.5f);
    body.mass = 4;
    body.AddForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body.velocity(), Vec3(2, 0, 0));
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(body.velocity(), Vec3(3, 0, 0));
    world.Frames(1, kStep);
    EXPECT_NEAR(body.position().x, 3 * kStep, 1e-5f);
}

TEST_F(BodyTest, FallsAndRestsOnTheGround) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    PhysicsBody& body = BodyBall("ball", {0, 2, 0}, 0.5f, true);
    world.Seconds(2.0f, kStep);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.velocity().y, 0, 0.05f);
}

// The step keeps whether a collider's object has a body from when it was last rebuilt; a body
// switched off or on must still be seen at once.
TEST_F(BodyTest, ABodySwitchedOffStandsStillAndSwitchedOnFallsAgain) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    PhysicsBody& body = BodyBall("ball", {0, 3, 0}, 0.5f, true);
    world.Frames(10, kStep);
    const float fallen = body.position().y;
    EXPECT_LT(fallen, 3.0f);
    body.SetEnabled(false);
    world.Frames(10, kStep);
    EXPECT_EQ(body.position().y, fallen);
    // A still collider of the world now: a ray finds it where it stopped.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::All(), false, hit));
    EXPECT_EQ(hit.collider, body.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, fallen + 0.5f, 1e-3f);
    body.SetEnabled(true);
    world.Seconds(2.0f, kStep);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, TorqueSpinsAboutUnfrozenAxesOnly) {
    PhysicsBody& body = BodyBall("ball", {0, 5, 0}, 0.5f);
    body.freezeRotationX = true;
    world.Frames(1, kStep);
    body.angularDrag = 0;
    body.AddRelativeTorque({1, 1, 0}, ForceMode::Impulse);
    world.Frames(3, kStep);
    EXPECT_EQ(body.angularVelocity().x, 0);
    // A solid ball: I = 2/5 m r² = 0.1.
    EXPECT_NEAR(body.angularVelocity().y, 1 / 0.1f, 0.5f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndIsNeverPushed) {
    PhysicsBody& pusher = BodyBall("pusher", {0, 0, 0}, 0.5f);
    pusher.isKinematic = true;
    PhysicsBody& ball = BodyBall("ball", {0, 0, 1.5f}, 0.5f);
    world.Frames(1, kStep);
    for (int i = 0; i < 20; ++i) {
        pusher.SetPosition(pusher.position() + Vec3(0, 0, 0.05f));
        world.Frames(1, kStep);
    }
    EXPECT_NEAR(pusher.position().z, 1.0f, 1e-4f);
    EXPECT_GT(ball.position().z, 1.9f);  // shoved ahead
}

// A shell that gets its impulse in the frame it is spawned, like an ejected casing.
class Ejector : public Behaviour {
public:
    const SceneObject* shellTemplate = nullptr;
    PhysicsBody* shell = nullptr;
    Vec3 spawnedAt{0};
    void OnFrame() override {
        if (shell) return;
        SceneObject& s = scene().Spawn(*shellTemplate, {0, 1, 0}, Quat(1, 0, 0, 0));
        shell = s.GetComponent<PhysicsBody>();
        shell->AddForce({0.1f, 0.1f, 0}, ForceMode::Impulse);
        spawnedAt = s.transform().position();
    }
};

TEST_F(BodyTest, SpawnedTemplateBodyIsSimulatedFromTheNextStep) {
    Scene library("templates");
    library.SetTemplateLibrary(true);
    SceneObject& proto = library.CreateObject("Shell");
    proto.AddComponent<SphereCollider>().radius = 0.05f;
    auto& protoBody = proto.AddComponent<PhysicsBody>();
    protoBody.mass = 0.1f;
    protoBody.useGravity = false;
    auto& ejector = world.Create("gun").AddComponent<Ejector>();
    ejector.shellTemplate = &proto;
    world.Frames(1, kStep);  // the step runs before OnFrame: the shell appears after it
    ASSERT_NE(ejector.shell, nullptr);
    EXPECT_EQ(ejector.shell->position(), Vec3(0, 1, 0));
    EXPECT_NEAR(ejector.shell->velocity().x, 1, 1e-5f);
    world.Frames(1, kStep);
    EXPECT_NEAR(ejector.shell->position().x, 1 * kStep, 1e-5f);
    EXPECT_NEAR(ejector.shell->position().y, 1 + 1 * kStep, 1e-5f);
    // The template itself never entered any world.
    EXPECT_EQ(library.FindExtension<PhysicsWorld>(), nullptr);
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

TEST_F(BodyTest, FrictionOfTheMaterialsDecidesHowFarASlidingCrateGoes) {
    struct Case {
        float crate, ground;
        FrictionCombine rule;
        bool keepsSliding;
    };
    const Case cases[] = {
        {0, 0, FrictionCombine::Average, true},  {1, 1, FrictionCombine::Average, false},
        {0, 1, FrictionCombine::Minimum, true},  {0, 1, FrictionCombine::Maximum, false},
        {0, 1, FrictionCombine::Multiply, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        BoxCollider& ground = Box("ground", {0, -0.5f, 0}, {100, 1, 100});
        ground.material = {c.ground, c.ground, FrictionCombine::Average, 0};
        BoxCollider& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
        crate.material = {c.crate, c.crate, c.rule, 0};
        auto& body = crate.object().AddComponent<PhysicsBody>();
        body.SetVelocity({4, 0, 0});
        world.Seconds(1.0f, kStep);
        if (c.keepsSliding)
            EXPECT_NEAR(body.velocity().x, 4, 0.05f);
        else
            EXPECT_LT(body.velocity().x, 0.05f);
        world.scene().Destroy(ground.object());
        world.scene().Destroy(crate.object());
        world.Frames(1, kStep);
    }
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

TEST_F(BodyTest, QueriesRightAfterABodyIsDestroyedStillWork) {
    PhysicsBody& body = BodyBall("ball", {0, 0, 3}, 0.5f);
    world.Frames(1, kStep);
    world.scene().Destroy(body);  // the collider stays, now static
    world.Frames(1, 0.001f);      // destruction, no physics step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), hit));
    EXPECT_EQ(hit.body(), nullptr);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f).size(), 1u);
    world.Frames(1, kStep);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), hit));
}

}  // namespace
}  // namespace tf::test
