#pragma once
// GPU copies of meshes and procedural textures, made on first use and kept while their
// source lives (internal to the GL backend).
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/mesh.h"

namespace tf::gl {

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei firstIndex = 0;  // where its triangles start in the index buffer
    GLsizei indexCount = 0;
    int triangles = 0;
    // Unique per upload, so a cache keyed on GpuMesh sees a new mesh at a reused address.
    std::uint64_t serial = 0;
    // Large meshes (a terrain) are also split into spatial pieces, each a contiguous index
    // range of the same buffers with its own object-space bounds, so the renderer can cull
    // and order them like separate meshes. Empty for meshes drawn whole.
    std::vector<GpuMesh> pieces;
    BoundingBox bounds;  // object space
};

// Triangles above which a mesh is split into pieces, and the size a piece aims for.
constexpr int kPieceMinTriangles = 4096;
constexpr int kPieceTargetTriangles = 768;

class Resources {
public:
    Resources() = default;
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    void Init();  // needs the context
    // A texture by procedural name; the white texture for "" or an unknown name (logged once).
    GLuint Texture(const std::string& name);
    // nullptr for a mesh without triangles. Attributes 0-2 are per vertex; 3-7 are left
    // enabled with divisor 1 for the caller's instance buffer.
    const GpuMesh* Mesh(const MeshPtr& m);
    GLuint white() const { return white_; }
    static GLuint Upload(const Image& img);

private:
    GLuint white_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::unordered_map<const tf::Mesh*, GpuMesh> meshes;
    std::map<std::string, GLuint> textures;
};

}  // namespace tf::gl
