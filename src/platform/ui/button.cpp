/*
 * Turns pointer events into bound operations and tints the target image while held. A count of
 * presses drives the tint: the first one applies it, the last release restores the saved colour.
 * Pointer clicks and Click calls share one path.
 */
#include "platform/ui/button.h"

#include "platform/core/scene_object.h"

namespace tf {

void Button::Tint(bool on) {
    UiImage* img = targetGraphic.get();
    if (!img) return;
    if (on) {
        normalColor_ = img->color;
        img->color = {normalColor_.r * pressedColor.r, normalColor_.g * pressedColor.g,
                      normalColor_.b * pressedColor.b, normalColor_.a * pressedColor.a};
    } else {
        img->color = normalColor_;
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (pressCount_++ == 0) Tint(true);
    InvokeBindings(onPointerDown, nullptr, object().Path());
}

void Button::OnDrag(const PointerEvent&) { InvokeBindings(onDrag, nullptr, object().Path()); }

void Button::OnPointerUp(const PointerEvent&) {
    if (pressCount_ > 0 && --pressCount_ == 0) Tint(false);
    InvokeBindings(onPointerUp, nullptr, object().Path());
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
    if (!interactable) return;
    InvokeBindings(onClick, nullptr, object().Path());
    // Runs over a copy, because a listener may add or remove listeners while the loop is going.
    const auto listeners = clickListeners;
    for (const auto& fn : listeners) fn();
}

void Button::OnDisable() {
    if (pressCount_ > 0) Tint(false);
    pressCount_ = 0;
}

}  // namespace tf
