#pragma once
// A headless world with the input and UI systems, and helpers that build UI trees in code.
#include <memory>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register_types.h"
#include "platform/ui/touch_look_pad.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "testkit/test_world.h"

namespace tf::test {

struct UiWorld {
    TestWorld world;
    UiWorld(Vec2 screen = {1280, 720}) {
        RegisterUiTypes();
        Input::ResetStatics();
        VirtualInput::ResetStatics();
        TouchLookPad::ResetStatics();
        Input::SetScreenSize(screen);
        world.engine().AddSystem(std::make_unique<InputSystem>());
        world.engine().AddSystem(std::make_unique<UiSystem>());
    }
    Scene& scene() { return world.scene(); }

    Canvas& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        SceneObject& o = world.Create(name);
        o.AddComponent<RectTransform>();
        auto& c = o.AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // An element pinned by its bottom-left corner at `pos` (canvas units) of `size`.
    SceneObject& Element(const char* name, Component& parent, Vec2 pos, Vec2 size,
                         bool withImage = true) {
        SceneObject& o = world.Create(name, &parent.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        if (withImage) o.AddComponent<UiImage>();
        return o;
    }
    void Layout() { UiSystem::LayoutScene(scene(), Input::screenSize()); }
    void Frame() { world.Frames(1, 1.0f / 60.0f); }

    // A mouse click at a screen point, over two frames (down, then up).
    void Click(Vec2 p) {
        Input::FeedMousePosition(p);
        Input::FeedMouseButton(0, true);
        Frame();
        Input::FeedMouseButton(0, false);
        Frame();
    }
};

}  // namespace tf::test
