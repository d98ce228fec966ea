/*
 * Turns one pointer's movement into two axis values. Drag stamps the frame and publishes; OnFrame
 * then zeroes the value of a held but still pad, or after release carries it on frame by frame
 * until it reaches zero. One set of rules, shared by all pads, can replace either calculation.
 */
#include "platform/ui/touch_look_pad.h"

#include "platform/core/time.h"
#include "platform/input/virtual_input.h"

namespace tf {

LookPadRules& TouchLookPad::Rules() {
    static LookPadRules r;
    return r;
}

void TouchLookPad::SetRules(LookPadRules rules) { Rules() = std::move(rules); }

void TouchLookPad::ResetStatics() {
    aiming = false;
    Rules() = {};
}

void TouchLookPad::Publish(Vec2 v) {
    value_ = v;
    if (driveHorizontal) VirtualInput::SetAxis(horizontalAxis, v.x);
    if (driveVertical) VirtualInput::SetAxis(verticalAxis, v.y);
}

void TouchLookPad::Drag(Vec2 delta) {
    lastDragFrame_ = Time::frameCount();
    Vec2 v(0);
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that is not driven stays 0 in value_ and its virtual axis is not written.
        if (!(axis == 0 ? driveHorizontal : driveVertical)) continue;
        v[axis] =
            Rules().onDrag ? Rules().onDrag(*this, axis, delta[axis]) : delta[axis] * sensitivity;
    }
    Publish(v);
}

void TouchLookPad::OnPointerDown(const PointerEvent& e) {
    if (pointer_ != kNone) return;
    pointer_ = e.pointerId;
    Drag(Vec2(0));  // a press counts as a drag of nothing
}

void TouchLookPad::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Drag(e.delta);
}

void TouchLookPad::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNone;
    // With inertia or a release rule, the last value is kept as the starting point for OnFrame.
    if (!inertia && !Rules().afterRelease) Publish(Vec2(0));
}

void TouchLookPad::OnFrame() {
    if (touched()) {
        // A finger resting on the pad does not keep turning the view.
        if (Time::frameCount() - lastDragFrame_ > staleFrames && value_ != Vec2(0))
            Publish(Vec2(0));
        return;
    }
    if (value_ == Vec2(0)) return;
    const float dt = Time::deltaTime();
    Vec2 v = value_;
    for (int axis = 0; axis < 2; ++axis) {
        if (Rules().afterRelease)
            v[axis] = Rules().afterRelease(*this, axis, v[axis], dt);
        else
            v[axis] = inertia ? Lerp(v[axis], 0, friction * dt) : 0;
        // Easing by a fraction only approaches zero; snapping tiny values lets the early return
        // above end the work.
        if (std::abs(v[axis]) < 1e-6f) v[axis] = 0;
    }
    Publish(v);
}

void TouchLookPad::OnDisable() {
    pointer_ = kNone;
    if (value_ != Vec2(0)) Publish(Vec2(0));
}

}  // namespace tf
