#include "platform/render/gl_resources.h"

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
    for (auto& [k, t] : textures)
        if (t != white_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
}

void Resources::Init() {
    Image white(1, 1, 4);
    white.SetPixel(0, 0, {1, 1, 1, 1});
    white_ = Upload(white);
}

GLuint Resources::Upload(const Image& img) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, img.channels() == 4 ? GL_RGBA8 : GL_RGB8, img.width(),
                 img.height(), 0, img.channels() == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 img.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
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
    if (!img) Log("renderer: unknown texture '", name, "', drawing plain colour");
    GLuint t = img ? Upload(*img) : white_;
    textures[name] = t;
    return t;
}

const GpuMesh* Resources::Mesh(const MeshPtr& m) {
    auto it = meshes.find(m.get());
    if (it != meshes.end()) {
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
    for (int a = 3; a < 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m->indices.size() * 4, m->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m->indices.size());
    g.triangles = static_cast<int>(m->triangleCount());
    return &(meshes[m.get()] = g);
}

}  // namespace tf::gl
