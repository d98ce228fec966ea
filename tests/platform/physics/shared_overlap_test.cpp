// The shared overlap list (OverlapSphereShared) gives the broadphase overlap's answer, and keeps
// giving it while the colliders it lists move, come, go and change layer between queries; so
// do its parts by layer, listed or walked from the end (VisitSphereSharedBackward).
#include <functional>

#include "physics_fixture.h"

namespace tf::test {
namespace {

class SharedOverlapTest : public PhysicsTest {
public:
    // One collider of every kind, on layers 3 and 4 (and one on 5 the mask leaves out), some
    // turned, scaled, triggers, or moving with a body.
    void BuildMixedScene() {
        Box("box", {2, 0, 0}, {1, 2, 0.5f}, 3).transform().SetEulerAngles({0, 35, 10});
        Ball("ball", {-2, 1, 0}, 0.7f, 4);
        SceneObject& cap = world.Create("capsule");
        cap.SetLayer(3);
        cap.transform().SetPosition({0, 0, 3});
        cap.transform().SetEulerAngles({0, 0, 60});
        cap.transform().SetLocalScale({1, 1.5f, 1});
        auto& c = cap.AddComponent<CapsuleCollider>();
        c.center = {0, 0.9f, 0};
        c.height = 1.8f;
        c.radius = 0.3f;
        c.isTrigger = true;
        SceneObject& mover = world.Create("mover");
        mover.SetLayer(4);
        mover.transform().SetPosition({0, 0, -3});
        mover.AddComponent<CharacterMover>();
        SceneObject& ground = world.Create("ground");
        ground.SetLayer(3);
        ground.transform().SetPosition({-5, -1, -5});
        std::vector<float> heights(11 * 11, 0.0f);
        heights[5 * 11 + 5] = 1.5f;
        ground.AddComponent<MeshCollider>().SetHeightField(11, 11, 1, heights);
        // A body of two colliders: the first one's layer decides its broadphase filtering.
        PhysicsBody& body = BodyBall("body", {4, 0, 4}, 0.5f);
        body.object().SetLayer(4);
        body.object().AddComponent<BoxCollider>().center = {0, 1, 0};
        Box("outside", {0, 0, 0}, {1, 1, 1}, 5);
        world.Frames(1);
    }

    void ExpectSameAnswers(const char* after) {
        SCOPED_TRACE(after);
        const Vec3 centres[] = {{0, 0, 0}, {2.6f, 0.4f, 0.3f}, {0, 2.5f, 3}, {4, 1, 4}, {0, 1, 0}};
        std::vector<Collider*> shared;
        for (LayerMask mask : {LayerMask{(1u << 3) | (1u << 4)}, LayerMask::Only(4)})
            for (const Vec3& c : centres)
                for (float r : {0.0f, 0.5f, 1.3f, 2.9f, 4.2f, 50.0f}) {
                    const std::vector<Collider*> whole = Physics::OverlapSphere(c, r, mask);
                    Physics::OverlapSphereShared(c, r, mask, shared);
                    ASSERT_EQ(shared, whole) << "centre " << c.x << "," << c.y << "," << c.z
                                             << " radius " << r << " mask " << mask.value;
                    ExpectSamePart(c, r, mask, whole);
                }
    }

    // A part of the answer by layer, as a list of its own and walked from its end, is the
    // whole answer's colliders on those layers, in the same order.
    void ExpectSamePart(const Vec3& c, float r, LayerMask mask,
                        const std::vector<Collider*>& whole) {
        for (LayerMask layers : {LayerMask::Only(3), LayerMask::Only(4)}) {
            std::vector<Collider*> part, backward;
            for (Collider* col : whole)
                if (layers.Contains(col->object().layer())) part.push_back(col);
            std::vector<Collider*> shared;
            Physics::OverlapSphereShared(c, r, mask, shared, layers);
            ASSERT_EQ(shared, part) << "radius " << r << " layers " << layers.value;
            Physics::VisitSphereSharedBackward(c, r, mask, layers, [&](Collider* col) {
                backward.insert(backward.begin(), col);
                return true;
            });
            ASSERT_EQ(backward, part) << "radius " << r << " layers " << layers.value;
            // Stopped at once, it has seen the last one alone.
            int visits = 0;
            Physics::VisitSphereSharedBackward(c, r, mask, layers, [&](Collider* col) {
                ++visits;
                EXPECT_EQ(col, part.back());
                return false;
            });
            ASSERT_EQ(visits, part.empty() ? 0 : 1);
        }
    }
};

TEST_F(SharedOverlapTest, GivesTheBroadphaseAnswerThroughEveryChangeBetweenQueries) {
    BuildMixedScene();
    ExpectSameAnswers("built");
    SceneObject& box = *world.scene().Find("box");
    SceneObject& capsule = *world.scene().Find("capsule");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool seenAtOnce = false;  // the broadphase answer sees it before the next sync
    };
    const Case cases[] = {
        {"moved",
         [&] {
             box.transform().SetPosition({1, 0.5f, 0.2f});
         }},
        {"turned",
         [&] {
             capsule.transform().SetEulerAngles({90, 0, 0});
         }},
        {"scaled",
         [&] {
             box.transform().SetLocalScale({3, 1, 1});
         }},
        {"moved a body",
         [&] {
             world.scene().Find("body")->transform().SetPosition({1, 0, 1});
         }},
        {"moved into the mask's layers", [&] { world.scene().Find("outside")->SetLayer(4); }, true},
        {"moved out of them", [&] { capsule.SetLayer(7); }, true},
        {"switched off", [&] { world.scene().Find("ball")->SetActive(false); }, true},
        {"new collider",
         [&] {
             Ball("late", {0.5f, 0, 0.5f}, 0.2f, 3);
         },
         true},
        {"shape edited",
         [&] {
             auto* b = box.GetComponent<BoxCollider>();
             b->size = {0.2f, 0.2f, 0.2f};
             b->ShapeChanged();
         }},
    };
    for (const Case& c : cases) {
        c.change();
        // The broadphase answer sees moves once they are synced; layer and membership changes
        // it sees at once, and so must the list.
        if (c.seenAtOnce) ExpectSameAnswers(c.what);
        physics().SyncTransforms();
        ExpectSameAnswers(c.what);
    }
}

TEST_F(SharedOverlapTest, TheListIsMadeOnceWhileCollidersOnlyMove) {
    BuildMixedScene();
    const LayerMask mask{(1u << 3) | (1u << 4)};
    std::vector<Collider*> found;
    EXPECT_EQ(physics().sharedListBuilds(mask), 0u);
    SceneObject& ball = *world.scene().Find("ball");
    for (int i = 0; i < 20; ++i) {
        ball.transform().SetPosition({-2 + 0.2f * static_cast<float>(i), 1, 0});
        world.Frames(1);
        Physics::OverlapSphereShared({0, 1, 0}, 1, mask, found);
        EXPECT_EQ(found, Physics::OverlapSphere({0, 1, 0}, 1, mask)) << "step " << i;
    }
    EXPECT_EQ(physics().sharedListBuilds(mask), 1u);
    // Another object on any layer changing layer makes it again, once.
    world.scene().Find("outside")->SetLayer(6);
    Physics::OverlapSphereShared({0, 1, 0}, 1, mask, found);
    Physics::OverlapSphereShared({0, 1, 0}, 2, mask, found);
    EXPECT_EQ(physics().sharedListBuilds(mask), 2u);
}

TEST_F(SharedOverlapTest, DegenerateQueriesFindNothing) {
    BuildMixedScene();
    std::vector<Collider*> found{nullptr};
    Physics::OverlapSphereShared({0, 0, 0}, -1, LayerMask::All(), found);
    EXPECT_TRUE(found.empty());
    physics().OverlapSphereShared({0, 0, 0}, std::nanf(""), LayerMask::All(), found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace tf::test
