/*
 * Keeps a bounded number in step with a fill and a handle. A press or drag becomes a 0..1 fraction
 * along the slider's axis, then passes through SetNormalizedValue to SetValue, which clamps, moves
 * the visuals and only then notifies, bindings before listeners. OnCreate takes the quiet path, so
 * a starting value is clamped and shown without notification.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace tf {

float Slider::Clamped(float v) const {
    // The limits may come in either order; NaN and both infinities become the lower one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Swapped limits still work since both signs flip: minValue 10, maxValue 0 and value 8 give -2
    // / -10 = 0.2.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + Clamp01(t) * (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

void Slider::SetValue(float wanted) {
    const float next = Clamped(wanted);
    const bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (!changed) return;
    const Value v(value);
    InvokeBindings(onValueChanged, &v, object().Path());
    // Iterating a copy keeps the loop valid when a listener adds or removes listeners.
    const auto fns = listeners;
    for (const auto& fn : fns) fn(value);
}

void Slider::OnCreate() { SetValueWithoutNotify(value); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        // At t = 0.3 the fill spans 0..0.3 of its parent, or 0.7..1 when reversed.
        f->anchorMin[axis] = reversed ? 1 - t : 0;
        f->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        const float p = reversed ? 1 - t : t;
        h->anchorMin[axis] = h->anchorMax[axis] = p;
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Undoes rotation and scale, so a turned slider is still measured along its own axis.
    const Vec2 screen = rt->ScreenToLayout(screenPoint);
    const UiRect& r = rt->screenRect();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float len = r.size()[axis];
    if (len <= 0) return;
    float t = Clamp01((screen[axis] - r.min[axis]) / len);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

}  // namespace tf
