/*
 * Turns a finished draw list into GL calls. The constructor builds the program, a vertex array
 * with its two buffers and a 1x1 white texture; Draw uploads the whole list, then asks TextureFor
 * for the texture of each non-empty batch. Textures are made on first use and kept by id, so the
 * first frame that shows a sprite also reads its file. A zero program marks a drawer that failed
 * to build or was abandoned, and Draw then does nothing.
 */
#include "platform/ui/ui_gl_drawer.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/ui/ui_textures.h"

namespace tf {
namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. Y needs
// no flip, as both spaces point up.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel texture holds coverage in red; it becomes the alpha of a white texel, so the
// vertex colour alone sets the hue.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

unsigned MakeTexture(int w, int h, GLenum format, const void* pixels) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image 5 wide
    // would be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // Glyphs sit on whole pixels at their baked size: nearest keeps them sharp; sprites are
    // scaled, so they filter.
    const GLint filter = format == GL_RED ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

UiGlDrawer::UiGlDrawer(std::string contentRoot) : root_(std::move(contentRoot)) {
    // One shader builder for every GL program of the game: the renderer's.
    const gl::ShaderSource source{"ui", kVertex, kFragment};
    std::string error;
    program_ = gl::BuildProgram(source, !epoxy_is_desktop_gl(), &error);
    if (!program_) LogWarning({"ui"}, "ui: ", error);
    // The remaining ids stay 0, which the destructor skips.
    if (!program_) return;
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uTex_ = glGetUniformLocation(program_, "uTex");
    uAlphaOnly_ = glGetUniformLocation(program_, "uAlphaOnly");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this index buffer binding, so it is made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // Offsets 0, 8 and 16 follow UiVertex: two floats, two floats, four colour bytes. GL_TRUE
    // scales each byte from 0..255 to 0..1; a change to the struct must be matched here.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_.id = MakeTexture(1, 1, GL_RGBA, white);
}

// Zeroed ids leave the destructor nothing to delete, so it cannot touch objects of whichever
// context is current by then.
void UiGlDrawer::Abandon() {
    textures_.clear();
    white_ = {};
    program_ = vao_ = vbo_ = ibo_ = 0;
}

UiGlDrawer::~UiGlDrawer() {
    // A sprite that failed to load borrows the white texture's id, which is deleted once, below.
    for (auto& [k, t] : textures_)
        if (t.id != white_.id) glDeleteTextures(1, &t.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Returns the cached texture for a UiTextures id, creating or refreshing it first. Unknown ids
// fall back to white.
const UiGlDrawer::Tex& UiGlDrawer::TextureFor(int id) {
    const UiTextureEntry* e = UiTextures::Get(id);
    if (id == UiTextures::kWhite || !e) return white_;
    Tex& t = textures_[id];
    if (e->alpha) {
        // Alpha images can change after upload. A new entry starts at version -1; later a
        // differing version replaces the whole texture, so its GL id may change and must not be
        // kept across calls.
        if (t.version != e->version) {
            if (t.id) glDeleteTextures(1, &t.id);
            t.id = MakeTexture(e->width, e->height, GL_RED, e->alpha->data());
            t.version = e->version;
            t.alphaOnly = true;
        }
        return t;
    }
    // Sprites load once: the version moves to 0 before the file is read, so a failure is not
    // retried or logged every frame.
    if (t.version < 0) {
        t.version = 0;
        int w = 0, h = 0, n = 0;
        const std::string path = root_ + "/" + e->sprite;
        // Sprite paths come from content; a path climbing out of the content folder is refused.
        stbi_uc* px = e->sprite.find("..") == std::string::npos
                          ? stbi_load(path.c_str(), &w, &h, &n, 4)
                          : nullptr;
        if (!px) {
            LogWarning({"ui"}, "ui: cannot read sprite '", e->sprite, "' (drawn plain)");
            t.id = white_.id;
        } else {
            t.id = MakeTexture(w, h, GL_RGBA, px);
            stbi_image_free(px);
        }
    }
    return t;
}

void UiGlDrawer::Draw(const UiDrawList& list, int width, int height) {
    drawCalls_ = 0;
    if (!program_ || list.indices().empty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    // The 3D pass may leave a camera's scissor rectangle and depth state behind.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(uScreen_, float(width), float(height));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const UiBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        const Tex& t = TextureFor(b.texture);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glUniform1i(uAlphaOnly_, t.alphaOnly ? 1 : 0);
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        glDrawElements(
            GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(std::uintptr_t(b.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // Depth writes come back on because glClear obeys the depth mask too; left off, a later depth
    // clear would do nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace tf
