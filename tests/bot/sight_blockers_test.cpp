// The cover index answers each level line as the physics cast does, on a small world of every
// kind of shape it files or hands back to the cast (turned and scaled boxes, a ball, a lying
// capsule, a ground mesh with a mound, a moving body, a trigger, a box of a layer not asked).
#include <gtest/gtest.h>

#include <cstdint>

#include "bot/sight_blockers.h"
#include "platform/core/project_settings.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_types.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

constexpr LayerMask kMask{1u | (1u << 10)};

class SightBlockersTest : public ::testing::Test {
protected:
    SightBlockersTest() {
        ProjectSettings::Current() = ProjectSettings();
        RegisterPhysicsTypes();
        world.engine().AddSystem(std::make_unique<PhysicsSystem>());
    }
    ~SightBlockersTest() override { ProjectSettings::Current() = ProjectSettings(); }

    SceneObject& Object(const char* name, const Vec3& at, int layer = 0) {
        SceneObject& o = world.Create(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        return o;
    }
    BoxCollider& Box(const char* name, const Vec3& at, const Vec3& size, int layer = 0) {
        auto& b = Object(name, at, layer).AddComponent<BoxCollider>();
        b.size = size;
        return b;
    }
    void Build() {
        Box("wall", {0, 1.5f, 6}, {8, 3, 0.3f}, 10);
        Box("turned", {-6, 1, -4}, {3, 2, 1}).transform().SetRotation(AngleAxis(35, Vec3(0, 1, 0)));
        Box("scaled", {7, 0.5f, -6}, {1, 1, 1}).transform().SetLocalScale({2, 3, 0.5f});
        Box("trigger", {3, 1.5f, -2}, {2, 3, 2}).isTrigger = true;
        Box("other layer", {-3, 1.5f, 1}, {2, 3, 2}, 9);
        Object("ball", {4, 1.5f, 2}).AddComponent<SphereCollider>().radius = 0.8f;
        auto& log = Object("log", {-2, 0.6f, -8}).AddComponent<CapsuleCollider>();
        log.radius = 0.4f;
        log.height = 5;
        log.direction = 0;
        SceneObject& crate = Object("crate", {9, 0.5f, 4});
        crate.AddComponent<PhysicsBody>();
        crate.AddComponent<BoxCollider>().size = Vec3(1);
        // The ground: flat at 0 with a 2 m mound round (10, 10).
        std::vector<float> heights(11 * 11, 0.0f);
        heights[8 * 11 + 8] = 2;
        SceneObject& ground = Object("ground", {-20, 0, -20});
        ground.AddComponent<MeshCollider>().SetHeightField(11, 11, 4, heights);
        Physics::WorldOf(world.scene()).SyncTransforms();
        index.Begin(world.scene(), kMask);
        while (!index.Grow(1 << 20)) {
        }
    }
    static bool Cast(const Vec3& from, const Vec3& d, float l) {
        RaycastHit hit;
        return Physics::Raycast(from, d, l, kMask, false, hit);
    }

    test::TestWorld world;
    SightBlockers index;
};

TEST_F(SightBlockersTest, LevelLinesGetThePhysicsCastsAnswerMostWithoutACast) {
    Build();
    ASSERT_TRUE(index.ready());
    std::uint32_t seed = 11;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Knee and eye heights and the mound's flank; lines from the open, from inside shapes and
    // grazing them (the ends fall anywhere over the 24 m square).
    const float heights[] = {0.4f, 1.5f, 1.9f, 0.05f};
    // Hidden where the cast sees through is the fault that matters (the stalker walks into
    // sight); the other way round is left to the cast's own false hits: a ray can report a hit
    // on the turned box 0.4 m off its path that the same ray reversed does not.
    int hidden = 0, seen = 0, blocked = 0, lines = 0;
    for (int i = 0; i < 4000; ++i) {
        const float y = heights[i % 4];
        const Vec3 a(next() * 24 - 12, y, next() * 24 - 12),
            b(next() * 24 - 12, y, next() * 24 - 12);
        const float l = glm::length(b - a);
        if (l < 0.1f) continue;
        const Vec3 d = (b - a) / l;
        const bool cast = Cast(a, d, l), got = index.Blocked(a, d, l);
        hidden += got && !cast;
        seen += cast && !got;
        blocked += cast;
        ++lines;
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_LE(seen, 2);
    EXPECT_EQ(index.counts().rebuilds, 0);  // nor does a false hit file the index again
    EXPECT_GT(blocked, lines / 10);         // the world does stand in the way
    EXPECT_LT(index.counts().casts, lines / 5);
}

TEST_F(SightBlockersTest, LinesByTheMovingBodyTheTriggerAndTheOtherLayerAreRight) {
    Build();
    struct Line {
        Vec3 from, to;
        bool blocked;
    } const lines[] = {
        {{6, 0.5f, 4}, {12, 0.5f, 4}, true},    // through the body, as it stands
        {{1, 1.5f, -2}, {5, 1.5f, -2}, false},  // through the trigger
        {{-5, 1.5f, 1}, {-1, 1.5f, 1}, false},  // through the other layer's box
        {{0, 1.5f, 3}, {0, 1.5f, 9}, true},     // through the wall
        {{0, 3.2f, 3}, {0, 3.2f, 9}, false},    // over it
    };
    for (const Line& line : lines) {
        const float l = glm::length(line.to - line.from);
        EXPECT_EQ(index.Blocked(line.from, (line.to - line.from) / l, l), line.blocked)
            << line.from.x << " " << line.from.z;
    }
}

// Lines past the wall's end, over its top, at its corner and along its face, a few centimetres
// either side (the engine rounds a box's edges): the cast's answer every time.
TEST_F(SightBlockersTest, LinesGrazingAWallsEdgesGetTheCastsAnswer) {
    Build();
    int lines = 0;
    for (float off : {-0.05f, -0.03f, -0.02f, -0.01f, 0.0f, 0.01f, 0.02f, 0.03f, 0.05f}) {
        const Vec3 across[][2] = {
            {{4 + off, 1.5f, 3}, {4 + off, 1.5f, 9}},             // past its end
            {{-10, 3 + off, 6}, {10, 3 + off, 6}},                // along its top
            {{4 + off, 3 + off, 3}, {4 + off, 3 + off, 9}},       // by its top corner
            {{-10, 1.5f, 6.15f + off}, {10, 1.5f, 6.15f + off}},  // along its face
            {{-2, 1.5f, 6.15f + off}, {6, 2, 6.15f + off}},       // along it, rising past the end
        };
        for (const auto& line : across) {
            const float l = glm::length(line[1] - line[0]);
            const Vec3 d = (line[1] - line[0]) / l;
            EXPECT_EQ(index.Blocked(line[0], d, l), Cast(line[0], d, l))
                << "offset " << off << " from " << line[0].x << " " << line[0].y;
            ++lines;
        }
    }
    EXPECT_EQ(index.counts().rebuilds, 0);
    EXPECT_EQ(lines, 45);
}

// A line low past the turned box that the cast takes for a hit 0.4 m off it (and not when
// cast back): asked again and again, the checks see through it and the index is kept.
TEST_F(SightBlockersTest, TheCastsOwnFalseHitDoesNotFileTheIndexAgain) {
    Build();
    const Vec3 from(-5.589f, 0.05f, -2.852f), to(-0.482f, 0.05f, -7.750f);
    const float l = glm::length(to - from);
    const Vec3 d = (to - from) / l;
    for (int i = 0; i < 3 * SightBlockers::kCheckEvery; ++i) index.Blocked(from, d, l);
    EXPECT_EQ(index.counts().rebuilds, 0);
    EXPECT_TRUE(index.ready());
}

TEST_F(SightBlockersTest, AWallPutUpAfterTheBuildIsFoundByTheChecksAndFiledAgain) {
    Build();
    Box("new wall", {0, 1.5f, -12}, {6, 3, 0.3f}, 10);
    Physics::WorldOf(world.scene()).SyncTransforms();
    const Vec3 from(0, 1.5f, -15), d(0, 0, 1);
    // Sure answers are checked against a cast now and then: within that many the change shows.
    int asked = 0;
    while (index.counts().rebuilds == 0 && asked < 2 * SightBlockers::kCheckEvery) {
        index.Blocked(from, d, 6);
        ++asked;
    }
    EXPECT_EQ(index.counts().rebuilds, 1);
    EXPECT_FALSE(index.ready());
    EXPECT_TRUE(index.Blocked(from, d, 6));  // cast while it is filed again
    while (!index.Grow(1 << 20)) {
    }
    const long casts = index.counts().casts;
    EXPECT_TRUE(index.Blocked(from, d, 6));
    EXPECT_EQ(index.counts().casts, casts);  // from the index now
}

}  // namespace
}  // namespace tf
