#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/triangle_math.h"

namespace tf {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    std::vector<std::uint32_t> clean;
    clean.reserve(indices.size());
    std::size_t dropped = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        clean.insert(clean.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped || indices.size() % 3)
        Log("MeshCollider on '", object().name(), "': dropped ", dropped,
            " triangles with indices past the ", vertices.size(), " vertices",
            indices.size() % 3 ? " and a trailing partial triangle" : "");
    vertices_ = std::move(vertices);
    indices_ = std::move(clean);
    localBounds_ = {};
    if (!vertices_.empty()) {
        Vec3 mn = vertices_[0], mx = vertices_[0];
        for (const Vec3& v : vertices_) {
            mn = glm::min(mn, v);
            mx = glm::max(mx, v);
        }
        localBounds_ = Bounds::FromMinMax(mn, mx);
    }
    ++revision_;
}

void MeshCollider::SetHeightField(int columns, int rows, float cellSize,
                                  const std::vector<float>& heights) {
    if (columns < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(columns) * rows) {
        Log("MeshCollider on '", object().name(),
            "': a height field needs at least 2 x 2 samples and ", "columns x rows heights (got ",
            columns, " x ", rows, ", ", heights.size(), " heights)");
        return;
    }
    std::vector<Vec3> v;
    v.reserve(heights.size());
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            v.emplace_back(x * cellSize, heights[z * columns + x], z * cellSize);
    std::vector<std::uint32_t> idx;
    idx.reserve(static_cast<std::size_t>(columns - 1) * (rows - 1) * 6);
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            const std::uint32_t i0 = z * columns + x, i1 = i0 + 1, i2 = i0 + columns, i3 = i2 + 1;
            // Wound so the face normal points up in this left-handed world.
            idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
        }
    SetMesh(std::move(v), std::move(idx));
}

Bounds MeshCollider::bounds() const {
    const Mat4& m = transform().localToWorld();
    const Vec3 c = Vec3(m * Vec4(localBounds_.center, 1));
    Vec3 e(0);
    for (int i = 0; i < 3; ++i) e += glm::abs(Vec3(m[i])) * localBounds_.extents[i];
    return {c, e};
}

Vec3 MeshCollider::ClosestPoint(const Vec3& p) const {
    // Brute force over every triangle: fine for props, the world's overlap query uses the
    // collision tree instead.
    const Mat4& m = transform().localToWorld();
    float best = std::numeric_limits<float>::max();
    Vec3 out = p;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vec3 a = Vec3(m * Vec4(vertices_[indices_[i]], 1));
        const Vec3 b = Vec3(m * Vec4(vertices_[indices_[i + 1]], 1));
        const Vec3 c = Vec3(m * Vec4(vertices_[indices_[i + 2]], 1));
        const Vec3 q = ClosestPointOnTriangle(p, a, b, c);
        const float d = glm::dot(q - p, q - p);
        if (d < best) {
            best = d;
            out = q;
        }
    }
    return out;
}

}  // namespace tf
