/*
 * Turns the queued debug lines and texts into vertex arrays and draws them with at most two calls,
 * one for lines and one for text. Lines stay in world space and use the viewport and depth state
 * the caller has set. Texts are projected on the CPU, expanded into font quads and drawn in frame
 * pixels. Create, Draw and the destructor need the GL context to be current. Draw leaves blending
 * on and culling off, and after text also the full-frame viewport, so the caller restores what it
 * needs next.
 */
#include "platform/render/gl_overlay.h"

#include <stb_easy_font.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/gl_shaders.h"

namespace tf::gl {

namespace {
// Vertices are a position followed by four colour floats: with 3 position components the stride is
// 28 bytes and the colour starts at byte 12. The attribute pointers record the buffer bound at
// that moment, so vbo must be bound before they are set.
GLuint MakeVao(GLuint& vbo, int posComponents) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLsizei stride = (posComponents + 4) * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, posComponents, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(posComponents * sizeof(float)));
    glBindVertexArray(0);
    return vao;
}
}  // namespace

std::unique_ptr<Overlay> Overlay::Create(bool gles, std::string* error) {
    std::unique_ptr<Overlay> o(new Overlay());
    o->lineProgram_ = BuildProgram(kLineShader, gles, error);
    // An early return destroys the half-built overlay; its remaining names are still 0, which the
    // GL delete calls ignore.
    if (!o->lineProgram_) return nullptr;
    o->textProgram_ = BuildProgram(kOverlayShader, gles, error);
    if (!o->textProgram_) return nullptr;
    o->lineVao_ = MakeVao(o->lineVbo_, 3);
    o->textVao_ = MakeVao(o->textVbo_, 2);
    return o;
}

Overlay::~Overlay() {
    glDeleteProgram(lineProgram_);
    glDeleteProgram(textProgram_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteBuffers(1, &textVbo_);
}

int Overlay::Draw(const Camera& cam, int frameW, int frameH) {
    int calls = 0;
    const auto& lines = DebugDraw::lines();
    const auto& texts = DebugDraw::texts();
    if (lines.empty() && texts.empty()) return 0;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    if (!lines.empty()) {
        lines_.clear();
        for (const auto& l : lines)
            lines_.insert(lines_.end(),
                          {l.a.x, l.a.y, l.a.z, l.color.r, l.color.g, l.color.b, l.color.a, l.b.x,
                           l.b.y, l.b.z, l.color.r, l.color.g, l.color.b, l.color.a});
        glUseProgram(lineProgram_);
        Mat4 vp = cam.viewProjection();
        glUniformMatrix4fv(glGetUniformLocation(lineProgram_, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(vp));
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
        glBufferData(GL_ARRAY_BUFFER, lines_.size() * sizeof(float), lines_.data(), GL_STREAM_DRAW);
        // Seven floats make a vertex, so one line adds 14 floats and two vertices.
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size() / 7));
        ++calls;
    }
    if (!texts.empty()) {
        // Text is placed in pixels, so it is drawn over the whole frame whatever the camera's
        // viewport, always on top.
        text_.clear();
        constexpr float kScale = 2;
        static char quads[64 * 1024];
        for (const auto& t : texts) {
            Vec3 s = cam.WorldToScreenPoint(t.position);
            // Points at or behind the camera plane have no meaningful screen position.
            if (s.z <= 0) continue;
            std::string str = t.text;
            // Returns the number of quads written. A quad takes 64 bytes, so the buffer holds 1024
            // and the font code stops there, cutting longer text short.
            int n = stb_easy_font_print(0, 0, str.data(), nullptr, quads, sizeof quads);
            float w = static_cast<float>(stb_easy_font_width(str.data())) * kScale;
            const float* q = reinterpret_cast<const float*>(quads);
            for (int i = 0; i < n; ++i) {
                // Four vertices of 16 bytes (x, y, z, rgba bytes); y grows downwards.
                float xy[4][2];
                for (int k = 0; k < 4; ++k) {
                    // Centres the text on the anchor: a width of 40 pixels around x = 100 starts
                    // at 80. Subtracting y in the next step flips the font's downward axis to the
                    // screen's upward one.
                    xy[k][0] = s.x - w * 0.5f + q[(i * 4 + k) * 4] * kScale;
                    xy[k][1] = s.y - q[(i * 4 + k) * 4 + 1] * kScale;
                }
                // Splits the quad into two triangles along the diagonal from vertex 0 to vertex 2.
                for (int k : {0, 1, 2, 0, 2, 3})
                    text_.insert(text_.end(),
                                 {xy[k][0], xy[k][1], t.color.r, t.color.g, t.color.b, t.color.a});
            }
        }
        // Still empty when all the texts were skipped or produced no quads.
        if (!text_.empty()) {
            glViewport(0, 0, frameW, frameH);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_DEPTH_TEST);
            glUseProgram(textProgram_);
            glUniform2f(glGetUniformLocation(textProgram_, "uScreen"), static_cast<float>(frameW),
                        static_cast<float>(frameH));
            glBindVertexArray(textVao_);
            glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
            glBufferData(GL_ARRAY_BUFFER, text_.size() * sizeof(float), text_.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(text_.size() / 6));
            glEnable(GL_DEPTH_TEST);
            ++calls;
        }
    }
    return calls;
}

}  // namespace tf::gl
