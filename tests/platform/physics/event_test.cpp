// Trigger enter/exit and contact hooks.
#include <algorithm>

#include "physics_fixture.h"

namespace tf::test {
namespace {

class EventTest : public PhysicsTest {
public:
    // A trigger volume at the origin and a kinematic ball `gap` units to its left.
    void SetUpVolume(float gap = 3) {
        volume = &Box("volume", {0, 0, 0}, {2, 2, 2}, 0, true);
        volume->object().AddComponent<PhysicsJournal>(&journal);
        ball = &BodyBall("ball", {-gap, 0, 0}, 0.25f);
        ball->isKinematic = true;
        ball->object().AddComponent<PhysicsJournal>(&journal);
        world.Frames(1, 0.02f);
    }
    void MoveBallTo(float x) {
        ball->SetPosition({x, 0, 0});
        world.Frames(1, 0.02f);
    }
    BoxCollider* volume = nullptr;
    PhysicsBody* ball = nullptr;
};

TEST_F(EventTest, EnterAndExitOnceEachWhenPassingThrough) {
    SetUpVolume();
    MoveBallTo(-0.5f);
    MoveBallTo(0);
    MoveBallTo(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter:ball", "ball.enter:volume"}));
    MoveBallTo(3);
    MoveBallTo(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter:ball", "ball.enter:volume",
                                                 "volume.exit:ball", "ball.exit:volume"}));
}

// A moving collider's broadphase box is padded ahead of it, so it is not re-inserted every
// step; the padding must not bring an enter or exit forward. The volume (a still collider moved
// by its transform, as a soldier's body volume is) creeps over the ball by 0.05 a step: the
// enter comes on the first step they overlap, the exit on the first step they no longer do.
// A moved static collider looks for partners among the moving objects when there are few and
// in the broadphase tree when there are many: the same steps either way.
TEST_F(EventTest, ACreepingVolumeEntersAndExitsOnTheStepItTouches) {
    for (int others : {0, 60}) {
        SCOPED_TRACE(others);
        for (int i = 0; i < others; ++i)
            BodyBall("far", {0, 50 + 2 * static_cast<float>(i), 0}, 0.25f).isKinematic = true;
        journal.clear();
        SetUpVolume(3);  // the ball (radius 0.25) at x = -3; the volume 2 wide
        int enteredAt = -1, exitedAt = -1;
        for (int i = 1; i <= 100; ++i) {
            volume->transform().SetPosition({-0.05f * static_cast<float>(i), 0, 0});
            world.Frames(1, 0.02f);
            if (enteredAt < 0 && !journal.empty()) enteredAt = i;
            if (exitedAt < 0 && journal.size() > 2) exitedAt = i;
        }
        // They touch from x = -1.75 (step 35) to x = -4.25 (step 85).
        EXPECT_EQ(enteredAt, 35);
        EXPECT_EQ(exitedAt, 86);
        EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter:ball", "ball.enter:volume",
                                                     "volume.exit:ball", "ball.exit:volume"}));
        world.scene().Destroy(volume->object());
        world.scene().Destroy(ball->object());
        world.Frames(1, 0.02f);
    }
}

TEST_F(EventTest, SwitchingOffOrDestroyingInsideStillExits) {
    const std::vector<std::string> inAndOut{"volume.enter:ball", "ball.enter:volume",
                                            "volume.exit:ball", "ball.exit:volume"};
    // A switched-off object's own behaviours hear nothing more; the other side still does.
    const std::vector<std::string> ballGone{"volume.enter:ball", "ball.enter:volume",
                                            "volume.exit:ball"};
    struct Case {
        const char* what;
        std::function<void(EventTest&)> act;
        const std::vector<std::string>& expected;
    };
    const Case cases[] = {
        {"ball collider off",
         [](EventTest& t) { t.ball->GetComponent<SphereCollider>()->SetEnabled(false); }, inAndOut},
        {"ball object off", [](EventTest& t) { t.ball->object().SetActive(false); }, ballGone},
        {"volume off", [](EventTest& t) { t.volume->SetEnabled(false); }, inAndOut},
        {"ball collider destroyed",
         [](EventTest& t) { t.world.scene().Destroy(*t.ball->GetComponent<SphereCollider>()); },
         inAndOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        SetUpVolume();
        MoveBallTo(0);
        c.act(*this);
        world.Frames(3, 0.02f);
        EXPECT_EQ(journal, c.expected);
        world.scene().Destroy(volume->object());
        world.scene().Destroy(ball->object());
        world.Frames(1, 0.02f);
    }
}

TEST_F(EventTest, StaticCollidersNeverReportEachOther) {
    Box("volume", {0, 0, 0}, {2, 2, 2}, 0, true).object().AddComponent<PhysicsJournal>(&journal);
    Box("crate", {0, 0, 0}, {1, 1, 1}).object().AddComponent<PhysicsJournal>(&journal);
    world.Frames(3, 0.02f);
    EXPECT_TRUE(journal.empty());
}

// Static colliders sit in a broadphase group that does not pair with itself; the pair with a
// still mover or body must still be found from the moving volume's side, and a static collider
// that gets a body leaves the group.
TEST_F(EventTest, AVolumeMovedOntoWhatStandsStillReportsOnlyWhatMoves) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> make;
        bool reports;
    };
    const Case cases[] = {
        {"character mover", [](SceneObject& o) { o.AddComponent<CharacterMover>().radius = 0.25f; },
         true},
        {"kinematic body",
         [](SceneObject& o) {
             o.AddComponent<SphereCollider>().radius = 0.25f;
             o.AddComponent<PhysicsBody>().isKinematic = true;
         },
         true},
        {"static ball", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius = 0.25f; },
         false},
        {"static ball given a body later",
         [this](SceneObject& o) {
             o.AddComponent<SphereCollider>().radius = 0.25f;
             world.Frames(2, 0.02f);  // filed as a still static collider first
             o.AddComponent<PhysicsBody>().useGravity = false;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        SceneObject& still = world.Create("still");
        still.transform().SetPosition({0, 0, 0});
        c.make(still);
        still.AddComponent<PhysicsJournal>(&journal);
        BoxCollider& v = Box("volume", {-4, 0, 0}, {1, 1, 1}, 0, true);
        v.object().AddComponent<PhysicsJournal>(&journal);
        world.Frames(3, 0.02f);
        for (int i = 1; i <= 40; ++i) {
            v.transform().SetPosition({-4 + 0.1f * static_cast<float>(i), 0, 0});
            world.Frames(1, 0.02f);
        }
        const auto heard = [&](const char* line) {
            return std::find(journal.begin(), journal.end(), line) != journal.end();
        };
        EXPECT_EQ(heard("volume.enter:still"), c.reports);
        EXPECT_EQ(heard("still.enter:volume"), c.reports);
        EXPECT_EQ(journal.empty(), !c.reports);
        world.scene().Destroy(v.object());
        world.scene().Destroy(still);
        world.Frames(1, 0.02f);
    }
}

TEST_F(EventTest, CollisionMatrixKeepsLayersApart) {
    ProjectSettings::Current().collides[0] &= ~(1u << 5);
    ProjectSettings::Current().collides[5] &= ~(1u << 0);
    SetUpVolume();
    ball->object().SetLayer(5);
    MoveBallTo(0);
    EXPECT_TRUE(journal.empty());
    ball->object().SetLayer(0);  // now they do: enter at the next step
    MoveBallTo(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter:ball", "ball.enter:volume"}));
    ball->object().SetLayer(5);  // and no longer: exit
    MoveBallTo(0.2f);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(EventTest, ReplacingTheSceneRaisesNoExits) {
    SetUpVolume();
    MoveBallTo(0);
    ASSERT_EQ(journal.size(), 2u);
    world.engine().SetSceneNow(std::make_unique<Scene>("Next"));
    EXPECT_EQ(journal.size(), 2u);
}

// Counts what it is asked to draw.
struct CountingSink : DebugDrawSink {
    int lines = 0, boxes = 0, spheres = 0;
    void Line(const Vec3&, const Vec3&, const Color&) override { ++lines; }
    void Box(const Vec3&, const Vec3&, const Quat&, const Color&) override { ++boxes; }
    void Sphere(const Vec3&, float, const Color&) override { ++spheres; }
};

TEST_F(EventTest, DebugDrawingShowsEveryColliderWhenSwitchedOn) {
    SetUpVolume();
    SceneObject& c = world.Create("capsule");
    c.AddComponent<CapsuleCollider>();
    CountingSink sink;
    auto* system = world.engine().GetSystem<PhysicsSystem>();
    system->debugSink = &sink;
    world.Frames(1);
    EXPECT_EQ(sink.boxes + sink.spheres + sink.lines, 0);  // off by default
    system->drawColliders = true;
    world.Frames(1);
    EXPECT_EQ(sink.boxes, 1);    // the volume
    EXPECT_EQ(sink.spheres, 3);  // the ball, the capsule's two ends
    EXPECT_EQ(sink.lines, 1);    // the capsule's side
}

TEST_F(EventTest, ContactBeginsOnceOnBothObjects) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10}).object().AddComponent<PhysicsJournal>(&journal);
    PhysicsBody& ball = BodyBall("ball", {0, 1, 0}, 0.5f, true);
    auto& rec = ball.object().AddComponent<PhysicsJournal>(&journal);
    world.Seconds(1.5f, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"ground.contact:ball", "ball.contact:ground"}));
    ASSERT_FALSE(rec.last.contacts.empty());
    EXPECT_NEAR(rec.last.contacts[0].normal.y, 1, 1e-3f);  // from the ground toward the ball
    EXPECT_GT(rec.last.relativeVelocity.y, 1.0f);          // the ground came up at it
}

}  // namespace
}  // namespace tf::test
