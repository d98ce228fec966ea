#pragma once
// A value between minValue and maxValue, dragged along the slider's rectangle. Every change
// (a drag or SetValue from code) clamps the value, moves the fill and handle, and raises
// onValueChanged with the new value; setting the same value again raises nothing.
#include <functional>
#include <vector>

#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_binding.h"

namespace tf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Behaviour, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;  // read it freely; change it with SetValue
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value (may be absent)
    Ref<RectTransform> handleRect;  // placed at the value (may be absent)
    std::vector<UiEventBinding> onValueChanged;
    std::vector<std::function<void(float)>> listeners;

    void SetValue(float v);
    // Without raising onValueChanged (restoring a saved setting).
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool AcceptsPointer() const override { return interactable; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnCreate() override;

    static void Describe(TypeInfo<Slider>& t) {
        t.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("value", &Slider::value)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("interactable", &Slider::interactable)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Operation("SetValue", &Slider::SetValue);
    }

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
};

}  // namespace tf
