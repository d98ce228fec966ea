#pragma once
// Draws every canvas over the 3D frame with OpenGL, into whatever framebuffer the 3D
// renderer left bound (its offscreen frame, so screenshots include the UI). Add it after the
// renderer's system so its Render runs last. It may be added before any window exists: the
// GL side is made on the first Render that finds a current GL context, and headless runs
// draw nothing. Hidden (inactive) UI objects are skipped while the draw list is built.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

class UiGlDrawer;

class UiRenderSystem final : public EngineSystem {
public:
    // `contentRoot`: where sprite paths are read from.
    explicit UiRenderSystem(std::string contentRoot);
    ~UiRenderSystem() override;
    void Render(Scene& scene) override;
    // Frees the GL objects; call while the context is still current (before the window
    // closes). Without it, GL objects of a context that is gone are simply dropped.
    void ReleaseGl();

    const UiDrawList& lastDrawList() const { return list_; }
    int drawCallsLastFrame() const;

private:
    std::string root_;
    std::unique_ptr<UiGlDrawer> drawer_;
    void* context_ = nullptr;  // the GL context the drawer was made in
    UiDrawList list_;
};

}  // namespace tf
