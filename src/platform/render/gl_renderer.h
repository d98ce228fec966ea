#pragma once
// The OpenGL backend: draws a scene through its cameras into an offscreen frame (which is
// what screen captures read), then the window shows it. Needs a current OpenGL 3.3 core or
// OpenGL ES 3.0 context (made by the window module); the shaders are written once and built
// for either. What it draws:
//   - the scene's sky (gradient and sun disc) for cameras that clear to the sky;
//   - mesh renderers, batched by mesh, shader and texture and drawn instanced, lit by the
//     sun with a shadow map, hemisphere ambient light and fog;
//   - transparent renderers after the opaque ones, then particles as billboards;
//   - the debug-draw lines and text on top.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/render_scale.h"

namespace tf {

class Scene;
class Camera;

struct FrameStats {
    int drawCalls = 0;       // glDraw* calls of the last frame, shadow pass included
    int triangles = 0;       // drawn in the last frame
    int renderersDrawn = 0;  // instances that passed culling, summed over cameras
    int particlesDrawn = 0;
    int batches = 0;  // instanced batches of the main pass
    // The shadow map was kept from an earlier frame: no caster, the sun and the light's box
    // (which moves in coarse steps with the camera) changed.
    bool shadowMapReused = false;
    float renderScale = 1;  // the 3D view's resolution as a fraction of the screen's
};

struct GlRendererOptions {
    bool gles = false;  // build shaders as GLSL ES 3.00
    int shadowMapSize = 1024;
    float shadowDistance = 50;  // world units in front of the camera that receive shadows
    RenderScaleSettings renderScale;
    // Finish the frame in the current context's default framebuffer (a window's back buffer)
    // instead of an offscreen one: the 3D view is scaled straight into it and the HUD drawn
    // over it there, so presenting is only the swap. Capture then reads the back buffer, which
    // holds the frame until PresentToDefault.
    bool drawToDefault = false;
};

class GlRenderer {
public:
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // nullptr (and a reason in `error`) when the context lacks what is needed or a shader
    // does not build.
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options, std::string* error);

    // Renders `cameras` (already sorted by depth) at the Screen size into the offscreen frame,
    // and leaves that frame bound (full viewport, no scissor, default blend/cull/depth
    // state) for the passes that draw over it.
    void DrawFrame(Scene& scene, const std::vector<Camera*>& cameras);
    // Copies the last frame to the default framebuffer of the current context, scaled to
    // width x height pixels; with `drawToDefault` the frame is there already and nothing is
    // copied. Call it right before the swap.
    void PresentToDefault(int width, int height);
    // The last finished frame as RGB (rows from the top); false before the first frame and,
    // with `drawToDefault`, once it was presented (the swap leaves the back buffer undefined).
    bool Capture(Image& rgb) const;

    const FrameStats& stats() const { return stats_; }
    const std::string& glRendererName() const { return rendererName_; }

    struct Impl;

private:
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    std::string rendererName_;
};

}  // namespace tf
