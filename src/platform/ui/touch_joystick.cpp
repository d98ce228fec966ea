/*
 * Turns one pointer's offset from a centre into a push of length 0..1, which Publish stores,
 * writes to both virtual axes and shows on the knob. OnPointerDown claims the pointer and fixes
 * the centre before the first Update; release or disabling publishes zero so the axes do not stay
 * pushed.
 */
#include "platform/ui/touch_joystick.h"

#include <algorithm>

#include "platform/input/virtual_input.h"
#include "platform/ui/canvas.h"

namespace tf {

void TouchJoystick::Publish(Vec2 v) {
    value_ = v;
    VirtualInput::SetAxis(horizontalAxis, v.x);
    VirtualInput::SetAxis(verticalAxis, v.y);
    if (RectTransform* k = knob.get()) {
        auto* rt = GetComponent<RectTransform>();
        float r = radius;
        if (r <= 0 && rt) r = std::min(rt->rect().size().x, rt->rect().size().y) * 0.5f;
        k->anchoredPosition = v * r;
    }
}

void TouchJoystick::Update(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !rt->canvas()) return;
    const float scale = rt->canvas()->scaleFactor();
    float r = radius > 0 ? radius : std::min(rt->rect().size().x, rt->rect().size().y) * 0.5f;
    const float rPx = r * scale;
    if (rPx <= 0) return;
    Vec2 push = (rt->ScreenToLayout(screen) - centre_) / rPx;
    const float m = glm::length(push);
    // The upper cap keeps 1 - dz above zero for the division below.
    const float dz = std::clamp(deadZone, 0.0f, 0.95f);
    if (m <= dz) {
        Publish(Vec2(0));
        return;
    }
    // Output grows from 0 at the dead zone's edge: with dz 0.1, a push of 0.55 gives 0.45 / 0.9 =
    // 0.5.
    const float scaled = std::min(1.0f, (m - dz) / (1 - dz));
    Publish(push / m * scaled);
}

void TouchJoystick::OnPointerDown(const PointerEvent& e) {
    if (pointer_ != kNone) return;
    auto* rt = GetComponent<RectTransform>();
    pointer_ = e.pointerId;
    centre_ = !rt        ? e.position
              : floating ? rt->ScreenToLayout(e.position)
                         : rt->screenRect().center();
    Update(e.position);
}

void TouchJoystick::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Update(e.position);
}

void TouchJoystick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNone;
    Publish(Vec2(0));
}

void TouchJoystick::OnDisable() {
    // An idle stick publishes nothing here, leaving the shared axes as they are.
    if (pointer_ == kNone && value_ == Vec2(0)) return;
    pointer_ = kNone;
    Publish(Vec2(0));
}

}  // namespace tf
