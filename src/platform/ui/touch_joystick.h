#pragma once
// The touch-input package's movement stick: a finger (or the mouse) pressed on it pushes a
// knob up to `radius` from the centre, and the stick publishes the push as two virtual axes
// (VirtualInput), -1..1 each, 0 inside the dead zone, rescaled so the rim reads 1. Only the
// first pointer on the stick drives it; others on it are ignored.
#include <string>

#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace tf {

class TouchJoystick final : public Behaviour, public PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0;         // canvas units; 0 = half the smaller side of the element
    float deadZone = 0.1f;    // fraction of the radius, 0..0.95
    bool floating = false;    // true: the centre is where the finger went down
    Ref<RectTransform> knob;  // moved with the push (may be absent)

    Vec2 value() const { return value_; }
    bool held() const { return pointer_ != kNone; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

    static void Describe(TypeInfo<TouchJoystick>& t) {
        t.Field("horizontalAxis", &TouchJoystick::horizontalAxis)
            .Field("verticalAxis", &TouchJoystick::verticalAxis)
            .Field("radius", &TouchJoystick::radius)
            .Field("deadZone", &TouchJoystick::deadZone)
            .Field("floating", &TouchJoystick::floating)
            .Field("knob", &TouchJoystick::knob);
    }

private:
    static constexpr int kNone = -1000;
    void Update(Vec2 screen);
    void Publish(Vec2 v);
    int pointer_ = kNone;
    Vec2 centre_{0};  // screen pixels of the unturned layout (RectTransform::ScreenToLayout)
    Vec2 value_{0};
};

}  // namespace tf
