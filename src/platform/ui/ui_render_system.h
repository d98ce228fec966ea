#pragma once
// Draws every canvas over the 3D frame with OpenGL. The app adds it after the renderer's
// system, once the window's GL context exists, so its Render runs last in the frame.
// Hidden (inactive) UI objects are skipped while the draw list is built: they cost nothing.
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
    // The drawable size in pixels; by default Input::screenSize().
    const UiDrawList& lastDrawList() const { return list_; }
    int drawCallsLastFrame() const;

private:
    std::unique_ptr<UiGlDrawer> drawer_;
    UiDrawList list_;
};

}  // namespace tf
