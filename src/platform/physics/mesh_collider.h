#pragma once
// A triangle-mesh collider: the terrain or any generated mesh, given as vertex and index
// arrays in the object's local space. Only static (a mesh collider on an object with a
// PhysicsBody is treated as static geometry that follows its transform).
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace tf {

class MeshCollider : public Collider {
public:
    Kind kind() const override { return Kind::Mesh; }
    // Replaces the mesh. Indices come in threes; indices past the vertex list are dropped
    // (with a log line) rather than read out of bounds.
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    // A regular height grid of `columns` × `rows` samples spaced `cellSize` apart, starting at
    // the local origin and growing along +X and +Z; heights row by row (z major).
    void SetHeightField(int columns, int rows, float cellSize, const std::vector<float>& heights);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    Bounds bounds() const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    std::uint64_t ShapeSignature() const override { return revision_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds localBounds_;
    std::uint64_t revision_ = 1;
};

}  // namespace tf
