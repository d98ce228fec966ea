// Ray casts and sphere overlaps: distances, masks, triggers, ordering.
#include <functional>

#include "physics_fixture.h"

namespace tf::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayReachesExactlyItsMaximumDistance) {
    // A floor whose top is `depth` below a ray 0.5 long pointing down.
    struct Case {
        float depth;
        bool hit;
    };
    for (Case c : {Case{0.45f, true}, Case{0.5f, false}, Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.depth);
        BoxCollider& floor = Box("floor", {0, -c.depth - 0.5f, 0}, {10, 1, 10});
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 0.5f, LayerMask::All(), false, hit),
                  c.hit);
        if (c.hit) {
            EXPECT_NEAR(hit.distance, c.depth, 1e-3f);
            EXPECT_NEAR(hit.point.y, -c.depth, 1e-3f);
            EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
            EXPECT_EQ(hit.collider, &floor);
            EXPECT_EQ(hit.object(), &floor.object());
        }
        world.scene().Destroy(floor.object());
        world.Frames(1);  // destruction happens at the end of the frame
    }
}

TEST_F(QueryTest, AStillColliderMovedByItsTransformIsFoundAtItsNewPlaceNextStep) {
    // Static colliders that did not change are passed over by the step's sync; a move of the
    // collider, of its parent, a new scale, layer or shape must each reach Bullet by the next
    // step.
    SceneObject& parent = world.Create("parent");
    BoxCollider& box = Box("box", {0, 0, 5}, {1, 1, 1});
    box.transform().SetParent(&parent.transform());
    const float step = ProjectSettings::Current().fixedDeltaTime;
    world.Frames(20, step);  // long still
    auto hitsAt = [&](const Vec3& from, LayerMask mask = LayerMask::All()) {
        RaycastHit hit;
        return Physics::Raycast(from, {0, 0, 1}, 20, mask, false, hit) && hit.collider == &box;
    };
    ASSERT_TRUE(hitsAt({0, 0, 0}));
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 rayFrom;
    };
    const Case cases[] = {
        {"moved",
         [&] {
             box.transform().SetPosition({3, 0, 5});
         },
         {3, 0, 0}},
        {"carried by its parent",
         [&] {
             parent.transform().SetPosition({0, 4, 0});
         },
         {3, 4, 0}},
        {"grown by a scale", [&] { box.transform().SetLocalScale(Vec3(5)); }, {3, 6, 0}},
        {"grown by its size",
         [&] {
             box.transform().SetLocalScale(Vec3(1));
             box.size = {1, 9, 1};
             box.ShapeChanged();
         },
         {3, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(hitsAt(c.rayFrom)) << "not there yet";
        c.change();
        world.Frames(1, step);
        EXPECT_TRUE(hitsAt(c.rayFrom));
        world.Frames(10, step);
    }
    box.object().SetLayer(5);
    world.Frames(1, step);
    LayerMask notFive = LayerMask::All();
    notFive.value &= ~(1u << 5);
    EXPECT_FALSE(hitsAt({3, 8, 0}, notFive)) << "a new layer reaches the ray masks";
}

// A ray for layers none of the moving colliders are on walks only the broadphase's tree of
// still ones. A wall must be hit whichever tree it is filed in: just added, moving every
// step, still again, or carried there by a layer change, with a crowd of movers about.
TEST_F(QueryTest, ARayForStillLayersFindsWallsWhereverTheyAreFiled) {
    const float step = ProjectSettings::Current().fixedDeltaTime;
    std::vector<SphereCollider*> crowd;
    for (int i = 0; i < 20; ++i)
        crowd.push_back(&Ball("runner", {-5 + 0.5f * static_cast<float>(i), 0, 3}, 0.2f, 9));
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            for (SphereCollider* b : crowd)
                b->transform().SetPosition(b->transform().position() + Vec3(0, 0, 0.01f));
            world.Frames(1, step);
        }
    };
    const LayerMask walls = LayerMask::Only(10);
    BoxCollider& wall = Box("wall", {0, 0, 8}, {4, 2, 0.5f}, 10);
    auto wallAt = [&](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 0, 0}, {0, 0, 1}, 20, walls, false, hit) &&
               hit.collider == &wall;
    };
    EXPECT_TRUE(wallAt(0)) << "just added";
    run(1);
    EXPECT_TRUE(wallAt(0)) << "after its first step";
    run(5);
    EXPECT_TRUE(wallAt(0)) << "long still";
    for (int i = 0; i < 5; ++i) {
        wall.transform().SetPosition({0.5f * static_cast<float>(i + 1), 0, 8});
        run(1);
        EXPECT_TRUE(wallAt(0.5f * static_cast<float>(i + 1) + 1.9f)) << "moving, step " << i;
    }
    run(5);
    EXPECT_TRUE(wallAt(4.4f)) << "still again";
    EXPECT_FALSE(wallAt(-1)) << "not where it was";
    // Moved and brought up to date at once, between steps.
    wall.transform().SetPosition({-6, 0, 8});
    physics().SyncTransforms();
    EXPECT_TRUE(wallAt(-6)) << "synced between steps";
    // A runner that becomes a wall is hit at once, wherever it was filed.
    crowd[0]->object().SetLayer(10);
    RaycastHit hit;
    const Vec3 at = crowd[0]->transform().position();
    ASSERT_TRUE(Physics::Raycast(at - Vec3(0, 0, 2), {0, 0, 1}, 5, walls, false, hit));
    EXPECT_EQ(hit.collider, crowd[0]);
}

TEST_F(QueryTest, MaskedOutLayersAreNeverHit) {
    Box("near", {0, 0, 2}, {1, 1, 1}, 8);
    BoxCollider& far = Box("far", {0, 0, 6}, {1, 1, 1}, 3);
    LayerMask allBut8{~(1u << 8)};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, allBut8, true, hit));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask{0}, true, hit));
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, allBut8, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, &far);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, 1, allBut8).empty());
}

TEST_F(QueryTest, TriggersAreSeenOnlyWhenAsked) {
    BoxCollider& volume = Box("volume", {0, 0, 2}, {1, 1, 1}, 0, true);
    BoxCollider& wall = Box("wall", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), true, hit));
    EXPECT_EQ(hit.collider, &volume);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), false, hit));
    EXPECT_EQ(hit.collider, &wall);
    // The project default decides when the caller does not say.
    ProjectSettings::Current().queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, &wall);
    // Overlaps always include trigger volumes.
    auto found = Physics::OverlapSphere({0, 0, 2}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &volume);
}

TEST_F(QueryTest, RaycastAllReturnsEveryColliderNearestFirst) {
    BoxCollider& c = Box("c", {0, 0, 9}, {1, 1, 1});
    BoxCollider& a = Box("a", {0, 0, 3}, {1, 1, 1});
    BoxCollider& b = Box("b", {0, 0, 6}, {1, 1, 1});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 20, LayerMask::All(), true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &a);
    EXPECT_EQ(hits[1].collider, &b);
    EXPECT_EQ(hits[2].collider, &c);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 5, LayerMask::All(), true).size(), 1u);
}

TEST_F(QueryTest, OverlapCountsATouchAtExactlyTheRadius) {
    // Surfaces exactly 2 units from the query centre, one per primitive kind.
    Ball("ball", {3, 0, 0}, 1);            // surface at x = 2
    Box("box", {0, 0, -2.5f}, {1, 1, 1});  // face at z = -2
    SceneObject& capObj = world.Create("capsule");
    capObj.transform().SetPosition({0, 0, 2.5f});
    capObj.AddComponent<CapsuleCollider>().radius = 0.5f;  // side at z = 2
    physics().SyncTransforms();
    auto at = [&](float r) {
        std::vector<std::string> names;
        for (Collider* c : Physics::OverlapSphere({0, 0, 0}, r))
            names.push_back(c->object().name());
        return names;
    };
    EXPECT_EQ(at(2.0f), (std::vector<std::string>{"ball", "box", "capsule"}));  // creation order
    EXPECT_TRUE(at(1.99f).empty());
}

TEST_F(QueryTest, OverlapOrderIsTheOrderCollidersEnteredTheWorld) {
    Ball("first", {0, 0, 1}, 0.5f);
    SphereCollider& second = Ball("second", {0, 0, -1}, 0.5f);
    Ball("third", {1, 0, 0}, 0.5f);
    // Switching a collider off and on puts it at the end.
    second.SetEnabled(false);
    second.SetEnabled(true);
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1)) names.push_back(c->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "third", "second"}));
}

TEST_F(QueryTest, OverlapIntoABufferReplacesWhatItHeldWithTheSameAnswer) {
    Ball("first", {0, 0, 1}, 0.5f);
    SphereCollider& far = Ball("far", {0, 0, 9}, 0.5f);
    Ball("second", {1, 0, 0}, 0.5f);
    std::vector<Collider*> buffer{&far, &far, &far, &far};  // a previous, longer answer
    for (float r : {1.0f, 20.0f, 0.1f, -1.0f}) {
        SCOPED_TRACE(r);
        Physics::OverlapSphere({0, 0, 0}, r, LayerMask::All(), buffer);
        EXPECT_EQ(buffer, Physics::OverlapSphere({0, 0, 0}, r));
    }
}

TEST_F(QueryTest, TerrainMeshIsHitByRaysAndOverlaps) {
    SceneObject& ground = world.Create("ground");
    ground.transform().SetPosition({-5, 0, -5});
    auto& mesh = ground.AddComponent<MeshCollider>();
    std::vector<float> heights(11 * 11, 0.0f);
    heights[5 * 11 + 5] = 2;  // a bump in the middle, at (0, 2, 0)
    mesh.SetHeightField(11, 11, 1, heights);
    physics().SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, 20, LayerMask::All(), hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_EQ(hit.collider, &mesh);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::All(), hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 2.5f, 0}, 0.55f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 2.5f, 0}, 0.45f).empty());
}

TEST_F(QueryTest, BadMeshIndicesAreDroppedWithAMessage) {
    LogCapture log;
    SceneObject& o = world.Create("prop");
    auto& mesh = o.AddComponent<MeshCollider>();
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 7, 2});
    EXPECT_EQ(mesh.triangleCount(), 1u);
    EXPECT_TRUE(log.Contains("dropped 1 triangles"));
    physics().SyncTransforms();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 2, LayerMask::All(), hit));
}

TEST_F(QueryTest, DegenerateQueriesFindNothing) {
    Box("wall", {0, 0, 2}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10, LayerMask::All(), true, hit));  // zero direction
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0, LayerMask::All(), true, hit));  // zero length
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

}  // namespace
}  // namespace tf::test
