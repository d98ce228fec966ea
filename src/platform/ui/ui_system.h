#pragma once
// The UI's part of the frame, headless: at BeginFrame every canvas is laid out for the
// screen size (Input::screenSize) and the pointers of the frame (the left mouse button and
// every finger) are routed to the elements under them, top-most first. Add it after
// InputSystem. Drawing is UiRenderSystem's (ui_render_system.h); the draw list it draws is
// built here, so tests can check it without a GPU.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

class Graphic;

class UiSystem final : public EngineSystem {
public:
    void BeginFrame(Scene& scene) override;
    void OnSceneDeactivating(Scene&) override { pointers_.clear(); }

    // Lays out every canvas of the scene.
    static void LayoutScene(Scene& scene, Vec2 screenPixels);
    // The top-most graphic that catches pointers at a screen point, or nullptr. Uses the last
    // layout.
    static Graphic* HitTest(Scene& scene, Vec2 screenPoint);
    // The handler a press at the point reaches (nullptr when none, or when the first one
    // found refuses pointers); `owner` receives its component.
    static PointerHandler* HandlerAt(Scene& scene, Vec2 screenPoint, Behaviour** owner = nullptr);
    // Lays out and draws every active canvas, bottom first, into `out` (cleared first).
    static void BuildDrawList(Scene& scene, Vec2 screenPixels, UiDrawList& out);

    // Routes this frame's pointers (BeginFrame does this after the layout).
    void RoutePointers(Scene& scene);

private:
    struct Pointer {
        int id = 0;
        Ref<Behaviour> owner;
        Vec2 last{0};
        Vec2 press{0};
    };
    Pointer* Find(int id);
    void Press(Scene& scene, int id, Vec2 p);
    void Move(int id, Vec2 p);
    void Release(Scene& scene, int id, Vec2 p);
    std::vector<Pointer> pointers_;
};

}  // namespace tf
