#pragma once
// The renderer's part of the frame (step 9 of frame_order.h). Every frame it culls: each
// MeshRenderer's isVisible becomes whether any camera that is on sees its bounds. With a GL
// renderer it then draws the scene through every camera, lowest depth first, and the debug
// shapes over it. Without one (headless) it only culls, and drops the debug-draw queue.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/frustum.h"

namespace tf {

class GlRenderer;
class Camera;

class RenderSystem final : public EngineSystem {
public:
    // `renderer` may be nullptr (headless); it must outlive the system.
    explicit RenderSystem(GlRenderer* renderer = nullptr) : renderer_(renderer) {}

    void Render(Scene& scene) override;
    void SetRenderer(GlRenderer* r) { renderer_ = r; }
    GlRenderer* renderer() const { return renderer_; }

    // Sets isVisible on every renderer of the scene from its cameras. Returns the cameras
    // that are on, sorted by depth (creation order among equals).
    static std::vector<Camera*> Cull(Scene& scene);
    // The same into `cameras`, with `frusta` as scratch: no allocation once they have grown.
    static void Cull(Scene& scene, std::vector<Camera*>& cameras, std::vector<Frustum>& frusta);

private:
    GlRenderer* renderer_;
    std::vector<Camera*> cameras_;
    std::vector<Frustum> frusta_;
};

}  // namespace tf
