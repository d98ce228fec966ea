#pragma once
// A triangle-mesh collider: the terrain or any generated mesh, given as vertex and index
// arrays in the object's local space (scaled by the transform). Always static geometry that
// follows its transform, even next to a PhysicsBody. Spawned copies share the mesh.
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/mesh_data.h"

namespace tf {

class MeshCollider : public Collider {
public:
    MeshData mesh;

    Kind kind() const override { return Kind::Mesh; }
    // Replaces the mesh. Indices come in threes; triangles with an index past the vertex list
    // are dropped (with a log line) rather than read out of bounds.
    void SetMesh(std::vector<Vec3> vertices, const std::vector<std::uint32_t>& indices);
    // A regular height grid of `columns` × `rows` samples spaced `cellSize` apart, starting at
    // the local origin and growing along +X and +Z; heights row by row (z major).
    void SetHeightField(int columns, int rows, float cellSize, const std::vector<float>& heights);

    const std::vector<Vec3>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;
    std::size_t triangleCount() const { return indices().size() / 3; }

    Bounds bounds() const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    std::uint64_t ShapeSignature() const override;

    static void Describe(TypeInfo<MeshCollider>& t) {
        t.Inherit<Collider>().Field("mesh", &MeshCollider::mesh);
    }
};

}  // namespace tf
