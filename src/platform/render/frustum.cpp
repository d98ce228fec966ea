/*
 * Turns a view-projection matrix into six inward-facing planes and rejects a box or point at the
 * first plane it lies wholly behind.
 */
#include "platform/render/frustum.h"

#include <cmath>

namespace tf {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (GLM is column major: m[col][row]).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside on this side when -w <= x in clip space, so w + x >= 0 gives row 3 plus
    // row 0.
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (Vec4& p : planes_) {
        float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const BoundingBox& b) const {
    for (const Vec4& p : planes_) {
        Vec3 n(p);
        // Reach of the box along the normal: extents (1, 2, 3) and normal (0, -1, 0) give 2.
        float r = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) +
                  b.extents.z * std::fabs(n.z);
        if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
}

bool Frustum::Contains(const Vec3& q) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), q) + p.w < 0) return false;
    return true;
}

}  // namespace tf
