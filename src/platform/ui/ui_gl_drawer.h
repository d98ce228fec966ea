#pragma once
// Draws a UI draw list with OpenGL over whatever is in the framebuffer: one shader (GLSL
// 3.30 core, also valid as GLSL ES 3.00 with the version line swapped), one vertex buffer
// upload per frame, one draw call per batch, alpha blending, no depth. Needs a current GL
// context; create it after the window and destroy it before the context goes.
#include <map>
#include <memory>
#include <string>

#include "platform/ui/ui_draw_list.h"

namespace tf {

class UiGlDrawer {
public:
    // Sprites are read from `contentRoot`/<sprite path> (PNG, JPEG...) on first use; a
    // missing or unreadable file is logged once and draws as plain white.
    explicit UiGlDrawer(std::string contentRoot);
    ~UiGlDrawer();
    UiGlDrawer(const UiGlDrawer&) = delete;
    UiGlDrawer& operator=(const UiGlDrawer&) = delete;

    // False when the shaders did not build (the reason is logged).
    bool ok() const { return program_ != 0; }
    void Draw(const UiDrawList& list, int viewportWidth, int viewportHeight);
    int drawCallsLastFrame() const { return drawCalls_; }
    // Forgets the GL objects without deleting them (their context is gone).
    void Abandon();

private:
    struct Tex {
        unsigned id = 0;
        int version = -1;
        bool alphaOnly = false;
    };
    const Tex& TextureFor(int id);
    std::string root_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int uScreen_ = -1, uTex_ = -1, uAlphaOnly_ = -1;
    std::map<int, Tex> textures_;
    Tex white_;
    int drawCalls_ = 0;
};

}  // namespace tf
