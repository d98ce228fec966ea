#pragma once
// The six planes of a view volume, taken from a view-projection matrix (OpenGL clip space),
// for culling boxes.
#include "platform/render/mesh.h"

namespace tf {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);
    // True when any part of the box may be inside (conservative: boxes near a corner of the
    // volume can pass while being just outside).
    bool Intersects(const BoundingBox& box) const;
    bool Contains(const Vec3& p) const;

private:
    Vec4 planes_[6];  // (normal, d): inside when dot(normal, p) + d >= 0
};

}  // namespace tf
