/*
 * Builds the immutable buffers behind a mesh collider and reads or writes them as content. Make is
 * the one place here that fills a buffer set: it filters triangles, measures the local box and
 * stamps an id. The codec's Read goes through it too, then turns its two findings into content
 * errors.
 */
#include "platform/physics/mesh_data.h"

#include <atomic>

namespace tf {

namespace {
// Starts at 1, leaving 0 for a collider without buffers; atomic, so meshes made on different
// threads still get different ids.
std::atomic<std::uint64_t> g_nextMeshId{1};
}

MeshData MeshData::Make(std::vector<Vec3> vertices, const std::vector<std::uint32_t>& indices,
                        std::size_t& dropped, bool& partial) {
    auto b = std::make_shared<MeshBuffers>();
    dropped = 0;
    partial = indices.size() % 3 != 0;
    b->indices.reserve(indices.size());
    // Seven indices give triangles at i = 0 and i = 3; the seventh is left out and `partial` is
    // set.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        b->indices.insert(b->indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (!vertices.empty()) {
        Vec3 mn = vertices[0], mx = vertices[0];
        for (const Vec3& p : vertices) {
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
        b->localBounds = Bounds::FromMinMax(mn, mx);
    }
    // Moved only now, as the index checks and the box above still read the vertices.
    b->vertices = std::move(vertices);
    b->id = g_nextMeshId++;
    return {std::move(b)};
}

void CodecTraits<MeshData>::Read(const Value& v, MeshData& out, ReadContext& ctx) {
    if (!v.IsObject()) {
        ctx.Error(v.line(), std::string("expected a mesh object, found ") + v.KindName());
        return;
    }
    std::vector<Vec3> vertices;
    std::vector<int> raw;
    for (const auto& [key, val] : v.members()) {
        if (key == "vertices")
            CodecFor<std::vector<Vec3>>().Read(val, &vertices, ctx);
        else if (key == "indices")
            CodecFor<std::vector<int>>().Read(val, &raw, ctx);
        else
            ctx.Error(val.line(), "unknown mesh field '" + key + "'");
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(raw.size());
    // A negative index becomes the largest 32-bit value, so Make drops its triangle and counts it
    // as one with a missing vertex.
    for (int i : raw) indices.push_back(i < 0 ? 0xffffffffu : static_cast<std::uint32_t>(i));
    std::size_t dropped = 0;
    bool partial = false;
    out = MeshData::Make(std::move(vertices), indices, dropped, partial);
    if (dropped)
        ctx.Error(v.line(),
                  "mesh: " + std::to_string(dropped) + " triangles refer to missing vertices");
    if (partial) ctx.Error(v.line(), "mesh: the index count is not a multiple of 3");
}

Value CodecTraits<MeshData>::Write(const MeshData& in) {
    Value o = Value::MakeObject();
    o.Set("vertexCount", Value(static_cast<int>(in.buffers ? in.buffers->vertices.size() : 0)));
    o.Set("triangleCount",
          Value(static_cast<int>(in.buffers ? in.buffers->indices.size() / 3 : 0)));
    return o;
}

}  // namespace tf
