/*
 * Uploads meshes and images to OpenGL the first time they are asked for and hands back the cached
 * objects afterwards. Textures are cached by name and fall back to a shared white one; meshes are
 * cached by address, with a weak reference to tell a reused address from the same mesh. Large
 * meshes also get their triangles grouped by position, so parts of them can be drawn from the same
 * buffers. Init has to run before the first texture lookup, and a current context is needed
 * throughout, destruction included.
 */
#include "platform/render/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/texture_factory.h"

namespace tf::gl {

Resources::~Resources() {
    for (auto& [k, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    // Names that failed to load map to white_ too, so it is skipped here and deleted once below.
    for (auto& [k, t] : textures)
        if (t != white_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
}

void Resources::Init() {
    Image white(1, 1, 4);
    white.SetPixel(0, 0, {1, 1, 1, 1});
    white_ = Upload(white);
}

// Leaves the new texture bound to the active unit, replacing what was bound there.
GLuint Resources::Upload(const Image& img) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed: an RGB row 3 pixels wide takes 9 bytes, but the default alignment
    // of 4 would make GL step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, img.channels() == 4 ? GL_RGBA8 : GL_RGB8, img.width(),
                 img.height(), 0, img.channels() == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 img.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

GLuint Resources::Texture(const std::string& name) {
    if (name.empty()) return white_;
    auto it = textures.find(name);
    if (it != textures.end()) return it->second;
    ImagePtr img = TextureFactory::Get(name);
    if (!img)
        LogWarning({"renderer"}, "renderer: unknown texture '", name, "', drawing plain colour");
    GLuint t = img ? Upload(*img) : white_;
    // A failed lookup is cached as well, so the warning appears once per name and the load is not
    // retried.
    textures[name] = t;
    return t;
}

namespace {

// Reorders the triangles of `m` into a grid of cells over the two widest axes of its bounds
// and returns each cell's index range and bounds (empty cells are left out).
std::vector<GpuMesh> SplitIntoPieces(const tf::Mesh& m, std::vector<std::uint32_t>& indices) {
    std::size_t tris = m.triangleCount();
    Vec3 size = m.bounds.extents * 2.0f;
    // Three compare-and-swap steps sort the axes by size: extents (10, 4, 30) give a0 = 2, a1 = 0,
    // a2 = 1.
    int a0 = 0, a1 = 1, a2 = 2;  // a0, a1: the two widest axes
    if (size[a2] > size[a1]) std::swap(a1, a2);
    if (size[a1] > size[a0]) std::swap(a0, a1);
    if (size[a2] > size[a1]) std::swap(a1, a2);
    // Cells per side, rounded up: five times the target count gives ceil(2.24) = 3, so a 3 x 3
    // grid.
    int cells = std::max(
        1,
        static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tris) / kPieceTargetTriangles))));
    Vec3 lo = m.bounds.min();
    auto cellOf = [&](float v, int axis) {
        // A flat axis has zero size, so everything falls in cell 0 instead of dividing by zero.
        float t = size[axis] > 0 ? (v - lo[axis]) / size[axis] : 0;
        // A value on the upper bound gives t = 1 and index `cells`, which the clamp pulls back
        // into the last cell.
        return std::clamp(static_cast<int>(t * cells), 0, cells - 1);
    };
    std::vector<std::vector<std::uint32_t>> bins(static_cast<std::size_t>(cells) * cells);
    for (std::size_t t = 0; t < tris; ++t) {
        const std::uint32_t* tri = &m.indices[t * 3];
        // The centroid puts each triangle in exactly one bin, even when it straddles cells.
        Vec3 c = (m.positions[tri[0]] + m.positions[tri[1]] + m.positions[tri[2]]) / 3.0f;
        auto& bin = bins[cellOf(c[a1], a1) * cells + cellOf(c[a0], a0)];
        bin.insert(bin.end(), tri, tri + 3);
    }
    std::vector<GpuMesh> pieces;
    indices.clear();
    indices.reserve(m.indices.size());
    for (const auto& bin : bins) {
        if (bin.empty()) continue;
        GpuMesh p;
        p.firstIndex = static_cast<GLsizei>(indices.size());
        p.indexCount = static_cast<GLsizei>(bin.size());
        p.triangles = static_cast<int>(bin.size() / 3);
        // Bounds come from the vertices, not the cell, because triangles can reach past its edges.
        Vec3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
        for (std::uint32_t i : bin) {
            bmin = glm::min(bmin, m.positions[i]);
            bmax = glm::max(bmax, m.positions[i]);
        }
        p.bounds = BoundingBox::FromMinMax(bmin, bmax);
        indices.insert(indices.end(), bin.begin(), bin.end());
        pieces.push_back(std::move(p));
    }
    return pieces;
}

}  // namespace

// `m` must not be null. A cached mesh is returned without comparing its contents, so later edits
// to its arrays are not uploaded.
const GpuMesh* Resources::Mesh(const MeshPtr& m) {
    auto it = meshes.find(m.get());
    if (it != meshes.end()) {
        // An expired source locks to null and so never matches a live mesh.
        if (it->second.source.lock() == m) return &it->second;
        glDeleteVertexArrays(1, &it->second.vao);  // a new mesh at a reused address
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes.erase(it);
    }
    if (m->indices.empty()) return nullptr;
    GpuMesh g;
    g.source = m;
    g.serial = nextSerial_++;
    std::vector<float> v;
    v.reserve(m->positions.size() * 8);
    for (std::size_t i = 0; i < m->positions.size(); ++i) {
        // Missing normals point up and missing uvs are zero, keeping every vertex at 8 floats, the
        // 32-byte stride below.
        Vec3 n = i < m->normals.size() ? m->normals[i] : axis::kUp;
        Vec2 uv = i < m->uvs.size() ? m->uvs[i] : Vec2(0);
        v.insert(v.end(), {m->positions[i].x, m->positions[i].y, m->positions[i].z, n.x, n.y, n.z,
                           uv.x, uv.y});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(float), v.data(), GL_STATIC_DRAW);
    for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    // Attributes 3 to 7 advance once per instance; their pointers are not set here, so drawing has
    // to supply them.
    for (int a = 3; a < 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    const std::vector<std::uint32_t>* indices = &m->indices;
    std::vector<std::uint32_t> reordered;
    if (m->triangleCount() >= static_cast<std::size_t>(kPieceMinTriangles)) {
        g.pieces = SplitIntoPieces(*m, reordered);
        indices = &reordered;
    }
    glGenBuffers(1, &g.ibo);
    // The vertex array records this binding, so it must still be bound here and be released only
    // afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices->size() * 4, indices->data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices->size());
    g.triangles = static_cast<int>(m->triangleCount());
    g.bounds = m->bounds;
    for (GpuMesh& p : g.pieces) {
        // Pieces borrow the mesh's vertex array; only the whole mesh's entry owns and deletes the
        // GL objects.
        p.vao = g.vao;
        p.serial = nextSerial_++;
    }
    return &(meshes[m.get()] = std::move(g));
}

}  // namespace tf::gl
