/*
 * Holds a triangle mesh as a collision shape and answers world-space box and nearest-point
 * questions about it. SetHeightField turns a grid of samples into vertices and indices and hands
 * them to SetMesh, which has MeshData::Make filter them into a shared buffer set. The queries read
 * that set through the current transform, so moving the object needs no new mesh.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/triangle_math.h"

namespace tf {

namespace {
// Handed out by reference while no buffers are set, so they have to outlive the call.
const std::vector<Vec3> kNoVertices;
const std::vector<std::uint32_t> kNoIndices;
}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, const std::vector<std::uint32_t>& indices) {
    std::size_t dropped = 0;
    bool partial = false;
    // Taken before the vertices are moved away, because the warning still reports it.
    const std::size_t count = vertices.size();
    mesh = MeshData::Make(std::move(vertices), indices, dropped, partial);
    if (dropped || partial)
        LogWarning({"physics"}, "MeshCollider on '", object().name(), "': dropped ", dropped,
                   " triangles with indices past the ", count, " vertices",
                   partial ? " and a trailing partial triangle" : "");
    ShapeChanged();  // a static collider is otherwise only looked at when it moves
}

const std::vector<Vec3>& MeshCollider::vertices() const {
    return mesh.buffers ? mesh.buffers->vertices : kNoVertices;
}
const std::vector<std::uint32_t>& MeshCollider::indices() const {
    return mesh.buffers ? mesh.buffers->indices : kNoIndices;
}

// Mixes the buffer set's id with the world scale, so that a new mesh or a rescale shows as another
// shape. Position and rotation stay out: moving leaves the shape as it is.
std::uint64_t MeshCollider::ShapeSignature() const {
    const Vec3 s = transform().lossyScale();
    return (mesh.buffers ? mesh.buffers->id : 0) ^ HashFloats({s.x, s.y, s.z});
}

void MeshCollider::SetHeightField(int columns, int rows, float cellSize,
                                  const std::vector<float>& heights) {
    // Guards the heights[z * columns + x] reads below; a refused grid leaves the earlier mesh in
    // place.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(columns) * rows) {
        LogWarning({"physics"}, "MeshCollider on '", object().name(),
                   "': a height field needs at least 2 x 2 samples and ",
                   "columns x rows heights (got ", columns, " x ", rows, ", ", heights.size(),
                   " heights)");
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
            // With 3 columns, the cell at x = 0, z = 0 has corners 0, 1, 3, 4 and gives triangles
            // (0, 3, 1) and (1, 3, 4).
            const std::uint32_t i0 = z * columns + x, i1 = i0 + 1, i2 = i0 + columns, i3 = i2 + 1;
            // Wound so the face normal points up in this left-handed world.
            idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
        }
    SetMesh(std::move(v), idx);
    ShapeChanged();  // a static collider is otherwise only looked at when it moves
}

Bounds MeshCollider::bounds() const {
    const Bounds local = mesh.buffers ? mesh.buffers->localBounds : Bounds{};
    const Mat4& m = transform().localToWorld();
    const Vec3 c = Vec3(m * Vec4(local.center, 1));
    Vec3 e(0);
    // Summing the absolute matrix columns gives the axis-aligned box round the turned local box:
    // unit extents turned 45 degrees about Y reach about 1.41 along X and Z.
    for (int i = 0; i < 3; ++i) e += glm::abs(Vec3(m[i])) * local.extents[i];
    return {c, e};
}

Vec3 MeshCollider::ClosestPoint(const Vec3& p) const {
    // Brute force over every triangle: fine for props, the world's overlap query uses the
    // collision tree instead.
    const Mat4& m = transform().localToWorld();
    float best = std::numeric_limits<float>::max();
    Vec3 out = p;
    const auto& idx = indices();
    const auto& v = vertices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Corners go to world space before measuring, since uneven scale can change which triangle
        // is nearest. Without triangles the result is p itself.
        const Vec3 a = Vec3(m * Vec4(v[idx[i]], 1));
        const Vec3 b = Vec3(m * Vec4(v[idx[i + 1]], 1));
        const Vec3 c = Vec3(m * Vec4(v[idx[i + 2]], 1));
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
