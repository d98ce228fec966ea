#pragma once
// Triangle mesh data on the CPU: what the renderer uploads, what frustum culling bounds, and
// what a mesh collider can take (positions and indices are plain arrays for that reason).
// Front faces: the cross product (b - a) x (c - a) of a triangle points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tf {

// An axis-aligned box, in whatever space its owner says.
struct BoundingBox {
    Vec3 center{0};
    Vec3 extents{0};  // half sizes, >= 0
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // The box around this one after `m` (an affine transform).
    BoundingBox Transformed(const Mat4& m) const;
    static BoundingBox FromMinMax(const Vec3& lo, const Vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;         // object space, world units
    std::vector<Vec3> normals;           // unit, one per position
    std::vector<Vec2> uvs;               // one per position
    std::vector<std::uint32_t> indices;  // three per triangle
    BoundingBox bounds;                  // of positions, object space

    std::size_t triangleCount() const { return indices.size() / 3; }
    void RecalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace tf
