#include "world_content.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/curves/bezier_curve.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace tf::test {

namespace {

// The facing target of the cover rotation at fraction f: the cross product of the path's
// points at f and a little further, flattened.
Vec3 CoverFacing(const BezierCurve& path, float f) {
    const Vec3 a = path.GetPointAt(f);
    const Vec3 b = path.GetPointAt(f + 0.1f > 0.99f ? 1.0f : f + 0.1f);
    const Vec3 c = glm::cross(a, b);
    return Vec3(c.x, 0, c.z);
}

}  // namespace

void ExpectCoverUsable(const CoverPosition& cover) {
    const SceneObject& obj = cover.object();
    SCOPED_TRACE(obj.Path());
    const BezierCurve* path = obj.GetComponentInChildren<BezierCurve>(true);
    ASSERT_NE(path, nullptr) << "a cover without a path cannot be entered";
    ASSERT_GT(path->length(), 0.5f);
    const Collider* collider = obj.GetComponent<Collider>();
    ASSERT_NE(collider, nullptr) << "the cover search hits the cover object's own collider";

    // The last sample stops short of 1: there the rule's two points coincide.
    for (float f : {0.0f, 0.3f, 0.5f, 0.7f, 0.85f, 0.95f}) {
        SCOPED_TRACE(f);
        const Vec3 a = path->GetPointAt(f);
        EXPECT_GT(a.y, 0.1f) << "below height 0 the facing turns away from the cover";
        EXPECT_NEAR(a.y, path->GetPointAt(1).y, 1e-3f) << "the path should run level";

        const Vec3 facing = CoverFacing(*path, f);
        ASSERT_GT(glm::length(facing), 1e-3f);
        const Vec3 nearest = collider->ClosestPoint(a);
        Vec3 away = a - nearest;
        away.y = 0;
        const float gap = glm::length(away);
        EXPECT_GT(gap, 0.3f) << "the player would stand inside the cover";
        EXPECT_LT(gap, 0.6f) << "the player would stand off the cover";
        if (gap < 1e-3f) continue;
        // The player faces the cover: the camera behind it looks over the cover toward the
        // threat, pulling back (S) leaves the cover, and aiming looks the same way.
        EXPECT_LT(glm::dot(glm::normalize(facing), away / gap), -0.9f)
            << "the player's front must point into the cover";

        // The search ray starts 0.5 above the feet, which is where the path lies.
        RaycastHit hit;
        const bool seen =
            Physics::Raycast(a, -away / gap, 2.0f, Physics::DefaultRaycastLayers(), hit);
        ASSERT_TRUE(seen) << "the cover search does not see the cover";
        EXPECT_EQ(hit.object(), &obj) << "found " << hit.object()->Path() << " instead";
        EXPECT_LT(hit.distance, 0.5f) << "too far from the cover to enter it";

        // The height class must match the shape: a crouched player aims over a half cover
        // (its top below 1.1), a full cover hides a standing one (still there at 1.8).
        const Vec3 feet = a - Vec3(0, 0.5f, 0);
        const bool full = cover.coverType == CoverType::full;
        const Vec3 probe = feet + Vec3(0, full ? 1.8f : 1.1f, 0);
        RaycastHit high;
        const bool blocked =
            Physics::Raycast(probe, -away / gap, 1.0f, Physics::DefaultRaycastLayers(), high) &&
            high.object() == &obj;
        EXPECT_EQ(blocked, full) << (full ? "too low for a full-height cover"
                                          : "too high to aim over as a half-height cover");
    }
}

}  // namespace tf::test
