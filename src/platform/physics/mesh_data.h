#pragma once
// The triangles of a mesh collider: immutable once made, shared between a template and its
// spawned copies. In content a mesh is written as
//   "mesh": { "vertices": [[x, y, z], ...], "indices": [i0, i1, i2, ...] }
// (local space, three indices per triangle); dumps write only its size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/physics/physics_types.h"

namespace tf {

struct MeshBuffers {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // every index < vertices.size(), a multiple of 3 long
    Bounds localBounds;
    std::uint64_t id = 0;  // unique per buffer set: a new mesh is a new id
};

struct MeshData {
    std::shared_ptr<const MeshBuffers> buffers;
    // Keeps the well-formed triangles; `dropped` counts triangles with an index past the vertices,
    // `partial` tells whether a trailing incomplete triangle was cut.
    static MeshData Make(std::vector<Vec3> vertices, const std::vector<std::uint32_t>& indices,
                         std::size_t& dropped, bool& partial);
};

template <>
struct CodecTraits<MeshData> {
    static std::string Name() { return "mesh"; }
    static void Read(const Value& v, MeshData& out, ReadContext& ctx);
    static Value Write(const MeshData& in);
};

}  // namespace tf
