// Poses and the hierarchy.
#include <gtest/gtest.h>

#include "testkit/test_world.h"

namespace tf::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(Transforms, EulerAnglesRoundTripInTheGamesConvention) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},    // yaw right
        {{0, 270, 0}, {-1, 0, 0}},  // yaw left
        {{90, 0, 0}, {0, -1, 0}},   // pitch down
        {{30, 45, 10}, {0.6123724f, -0.5f, 0.6123724f}},
    };
    // Angles are degrees, with +Z ahead. In the last case forward is (cos 30 sin 45, -sin 30, cos
    // 30 cos 45), about (0.612, -0.5, 0.612); the roll of 10 turns about that direction and does
    // not change it.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Transform& t = world.Create("t").transform();
        t.SetEulerAngles(c.euler);
        ExpectNear(t.forward(), c.forward);
        // At a pitch of 90 yaw and roll turn about the same axis, so the three angles cannot be
        // read back uniquely and only forward is checked.
        if (c.euler.x < 89) ExpectNear(t.eulerAngles(), c.euler, 1e-3f);
    }
}

TEST_F(Transforms, ChildPoseComposesWithTheParent) {
    Transform& p = world.Create("p").transform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    Transform& c = world.Create("c", &p).transform();
    c.SetLocalPosition({0, 0, 1});
    // The local offset of 1 is scaled to 2, turned from +Z to +X by the yaw, then added to the
    // parent's 10.
    ExpectNear(c.position(), {12, 0, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    // Scale, rotate, then move: (0,1,1) becomes (0,2,2), then (2,2,0), then (12,2,0).
    ExpectNear(p.TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(p.InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    // Directions are only rotated, so the length stays 1 despite the scale of 2.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    c.SetPosition({10, 0, -4});
    // Relative to the parent the point is (0,0,-4). Undoing the yaw gives (4,0,0), and dividing by
    // the scale gives (2,0,0).
    ExpectNear(c.localPosition(), {2, 0, 0});
    p.SetPosition({0, 0, 0});  // moving the parent moves the child
    ExpectNear(c.position(), {0, 0, -4});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform& a = world.Create("a").transform();
    a.SetPosition({5, 0, 0});
    Transform& b = world.Create("b").transform();
    b.SetPosition({1, 2, 3});
    // With true the world pose is kept and the local one is worked out anew: 1 - 5 = -4 in x.
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    ExpectNear(b.localPosition(), {-4, 2, 3});
    // With false the local numbers are kept, so without a parent they become the world position.
    b.SetParent(nullptr, false);
    ExpectNear(b.position(), {-4, 2, 3});
    EXPECT_EQ(world.scene().roots().size(), 2u);
    a.SetParent(&a);  // no cycles
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(Transforms, ChildrenByIndexNameAndPath) {
    Transform& r = world.Create("root").transform();
    Transform& a = world.Create("a", &r).transform();
    Transform& b = world.Create("b", &r).transform();
    world.Create("deep", &b);
    EXPECT_EQ(r.childCount(), 2);
    EXPECT_EQ(r.GetChild(0), &a);
    // An index past the last child gives null.
    EXPECT_EQ(r.GetChild(2), nullptr);
    EXPECT_EQ(r.Find("b/deep")->object().name(), "deep");
    // Paths may climb to the parent with "..", so a sibling can be reached.
    EXPECT_EQ(b.Find("../a"), &a);
    EXPECT_EQ(r.Find("nope"), nullptr);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // Moving b to the front pushes a to index 1.
    b.SetSiblingIndex(0);
    EXPECT_EQ(r.GetChild(0), &b);
    EXPECT_EQ(b.Find("deep")->object().Path(), "root/b/deep");
}

TEST_F(Transforms, LookAtTranslateAndRotate) {
    Transform& t = world.Create("t").transform();
    t.LookAt(Vec3(0, 0, -5));
    ExpectNear(t.forward(), {0, 0, -1});
    t.SetRotation(Quat(1, 0, 0, 0));
    // Without a space argument the move follows the object's own axes.
    t.Translate({0, 0, 2});
    ExpectNear(t.position(), {0, 0, 2});
    t.Rotate({0, 90, 0});
    t.Translate({0, 0, 1});  // local forward is now +X
    ExpectNear(t.position(), {1, 0, 2});
    // World space ignores the rotation, so z grows from 2 to 3 although the object faces +X.
    t.Translate({0, 0, 1}, Transform::Space::World);
    ExpectNear(t.position(), {1, 0, 3});
    t.LookAt(t.position());  // no change when the target is here
    ExpectNear(t.forward(), {1, 0, 0});
}

}  // namespace
}  // namespace tf::test
