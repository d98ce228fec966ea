#pragma once
// The touch-input package's look pad: a finger (or the mouse) dragged on it publishes two
// virtual axes ("HorizontalPad", "VerticalPad" by default) from the drag's movement. How a
// movement in pixels becomes an axis value is a rule the game sets (sensitivity, aim mode,
// which pad); the pad itself handles the press, a still finger (values drop to 0 after
// `staleFrames` frames without movement) and the release (inertia eased out by friction, or
// 0 at once). Only the first pointer on the pad drives it.
#include <functional>
#include <string>

#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace tf {

class TouchLookPad;

struct LookPadRules {
    // Axis value for a drag of `pixels` along `axis` (0 horizontal, 1 vertical) since the
    // previous event. Default: pixels × the pad's sensitivity.
    std::function<float(const TouchLookPad& pad, int axis, float pixels)> onDrag;
    // The value one frame of `dt` seconds after release, from `value`. Default: eased toward
    // 0 by friction × dt with inertia, 0 without.
    std::function<float(const TouchLookPad& pad, int axis, float value, float dt)> afterRelease;
};

class TouchLookPad final : public Behaviour, public PointerHandler {
public:
    std::string horizontalAxis = "HorizontalPad";
    std::string verticalAxis = "VerticalPad";
    bool driveHorizontal = true;
    bool driveVertical = true;
    float sensitivity = 1;  // for the default rule
    bool inertia = true;
    float friction = 3;
    int staleFrames = 2;

    // One aim flag shared by every pad (the game's rules read it).
    static inline bool aiming = false;
    // The rules of every pad; an empty function keeps the default.
    static void SetRules(LookPadRules rules);
    static void ResetStatics();

    bool touched() const { return pointer_ != kNone; }
    Vec2 value() const { return value_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnFrame() override;
    void OnDisable() override;

    static void Describe(TypeInfo<TouchLookPad>& t) {
        t.Static("aiming", &TouchLookPad::aiming);
        t.Field("horizontalAxis", &TouchLookPad::horizontalAxis)
            .Field("verticalAxis", &TouchLookPad::verticalAxis)
            .Field("driveHorizontal", &TouchLookPad::driveHorizontal)
            .Field("driveVertical", &TouchLookPad::driveVertical)
            .Field("sensitivity", &TouchLookPad::sensitivity)
            .Field("inertia", &TouchLookPad::inertia)
            .Field("friction", &TouchLookPad::friction)
            .Field("staleFrames", &TouchLookPad::staleFrames);
    }

private:
    static constexpr int kNone = -1000;
    static LookPadRules& Rules();
    void Drag(Vec2 delta);
    void Publish(Vec2 v);
    int pointer_ = kNone;
    long lastDragFrame_ = 0;
    Vec2 value_{0};
};

}  // namespace tf
