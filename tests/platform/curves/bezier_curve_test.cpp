// The Bezier path: end clamping, length, distance-uniform fractions, moving points, closing.
#include "platform/curves/bezier_curve.h"

#include <gtest/gtest.h>

#include "testkit/test_world.h"

namespace tf::test {
namespace {

class Curve : public ::testing::Test {
protected:
    BezierCurve& Make(std::vector<Vec3> pts) {
        SceneObject& o = world.Create("curve");
        // Each point becomes a child object, and the order of the children is the order along the
        // path.
        for (const Vec3& p : pts) world.Create("p", &o.transform()).transform().SetLocalPosition(p);
        return o.AddComponent<BezierCurve>();
    }
    TestWorld world;
};

TEST_F(Curve, FractionsAreClampedToTheEndPoints) {
    BezierCurve& c = Make({{0, 0, 0}, {0, 0, 3}});
    struct Case {
        float t;
        Vec3 expected;
    } cases[] = {
        {-1, {0, 0, 0}}, {0, {0, 0, 0}}, {0.5f, {0, 0, 1.5f}}, {1, {0, 0, 3}}, {7, {0, 0, 3}}};
    for (const auto& k : cases) {
        Vec3 p = c.GetPointAt(k.t);
        EXPECT_NEAR(glm::length(p - k.expected), 0, 1e-4) << "t=" << k.t;
    }
    EXPECT_NEAR(c.length(), 3, 1e-4);
}

TEST_F(Curve, FractionsMeasureDistanceAlongABentPath) {
    // An L of two 4-unit legs; the rounded corner keeps the path close to 8 long.
    BezierCurve& c = Make({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}});
    float len = c.length();
    // The bounds allow half a unit either way around the 8 units of the straight legs.
    EXPECT_GT(len, 7.5f);
    EXPECT_LT(len, 8.5f);
    // Equal steps of fraction cover equal distances.
    float prevStep = -1;
    for (int i = 0; i < 10; ++i) {
        float step = glm::length(c.GetPointAt((i + 1) / 10.0f) - c.GetPointAt(i / 10.0f));
        // The starting value of -1 marks the first step, which has no earlier one to be compared
        // with.
        if (prevStep > 0) {
            // The steps are straight chords, and one that spans the bend is shorter than the path
            // it covers. The tolerance of 2% of the length, about 0.16 on steps near 0.8, leaves
            // room for that.
            EXPECT_NEAR(step, prevStep, 0.02f * len);
        }
        prevStep = step;
    }
    // Passes through the middle control point.
    float best = 1e9f;
    // On a path about 8 long the samples lie some 0.008 apart, so one falls within about 0.004 of
    // the control point if the path meets it. The limit of 0.01 rests on this count.
    for (int i = 0; i <= 1000; ++i)
        best = std::min(best, glm::length(c.GetPointAt(i / 1000.0f) - Vec3(0, 0, 4)));
    EXPECT_LT(best, 0.01f);
}

TEST_F(Curve, LengthFollowsMovedPointsAndTheCurveObject) {
    BezierCurve& c = Make({{0, 0, 0}, {0, 0, 2}});
    EXPECT_NEAR(c.length(), 2, 1e-4);
    c.transform().GetChild(1)->SetLocalPosition({0, 0, 5});
    // The length was already read once, so a value kept from then must not be returned after a
    // child moves.
    EXPECT_NEAR(c.length(), 5, 1e-4);
    c.transform().SetPosition({10, 0, 0});
    c.transform().SetEulerAngles({0, 90, 0});
    // The end point is (0,0,5) in the object's space; the yaw turns it to (5,0,0) and the position
    // adds 10.
    EXPECT_NEAR(glm::length(c.GetPointAt(1) - Vec3(15, 0, 0)), 0, 1e-3);
}

TEST_F(Curve, ClosedPathsReturnToTheStart) {
    BezierCurve& c = Make({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}});
    float open = c.length();
    c.SetClosed(true);
    // The open path has three sides of a square 2 units wide. Closing adds the fourth, and 1.5
    // leaves room for the curve not following the straight side.
    EXPECT_GT(c.length(), open + 1.5f);
    EXPECT_NEAR(glm::length(c.GetPointAt(1) - Vec3(0, 0, 0)), 0, 1e-4);
}

TEST_F(Curve, PointsFieldWhenThereAreNoChildren) {
    SceneObject& o = world.Create("c");
    o.transform().SetPosition({1, 0, 0});
    auto& c = o.AddComponent<BezierCurve>();
    EXPECT_EQ(c.GetPointAt(0.5f), Vec3(1, 0, 0));  // no points: the object itself
    EXPECT_EQ(c.length(), 0);
    c.points = {{0, 0, 0}, {0, 2, 0}};
    // The points field is in the object's space too: halfway is y = 1, and x = 1 comes from the
    // object's position.
    EXPECT_NEAR(c.GetPointAt(0.5f).y, 1, 1e-4);
    EXPECT_NEAR(c.GetPointAt(0.5f).x, 1, 1e-4);
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

TEST(CurveTemplate, TheMarkerTemplateIsAThreeUnitPath) {
    TestWorld world;
    RegisterCurveTypes();
    SceneObject& m = world.Spawn("Marker", {1, 0, 0});
    auto* c = m.GetComponent<BezierCurve>();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->length(), 3, 1e-4);
    EXPECT_NEAR(c->GetPointAt(1).z, 3, 1e-4);
    // The spawn position shifts the whole path, so its end lies at x = 1 and z = 3.
    EXPECT_NEAR(c->GetPointAt(1).x, 1, 1e-4);
}

}  // namespace
}  // namespace tf::test
