/*
 * Checks whether a tap at the centre of a named element would reach it, using the same hit test
 * and handler lookup as real presses. `point` is set once the element has a rectangle, even if the
 * result is false; `why` is set only on failure.
 */
#include "platform/ui/ui_tap.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace tf {

bool ResolveUiTap(Scene& scene, const std::string& path, Vec2& point, std::string& why) {
    SceneObject* target = scene.Find(path);
    if (!target || !target->activeInHierarchy()) {
        why = "no active object of that name";
        return false;
    }
    auto* rect = target->GetComponent<RectTransform>();
    if (!rect) {
        why = "it is not a UI element";
        return false;
    }
    // A panel shown this frame has not been laid out yet.
    UiSystem::LayoutScene(scene, Input::screenSize());
    point = rect->screenRect().center();
    Behaviour* owner = nullptr;
    UiSystem::HandlerAt(scene, point, &owner);
    if (owner) {
        // The handler may sit on the target or below it, such as a button inside a named panel.
        for (Transform* t = &owner->transform(); t; t = t->parent())
            if (&t->object() == target) return true;
        // Or above it, such as a label whose parent button takes the press.
        for (Transform* t = &target->transform(); t; t = t->parent())
            if (&t->object() == &owner->object()) return true;
    }
    Graphic* top = UiSystem::HitTest(scene, point);
    why = top ? "it is covered by '" + top->object().name() + "'" : "nothing there takes a press";
    return false;
}

}  // namespace tf
