#pragma once
// A clickable element. Pointer down, up, click and drag each call their bound operations
// (scene file) and their code listeners. A non-interactable button swallows presses without
// reacting. While pressed, the target image takes pressedColor.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event_binding.h"
#include "platform/ui/ui_image.h"

namespace tf {

class Button final : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    std::vector<UiEventBinding> onClick, onPointerDown, onPointerUp, onDrag;
    Ref<UiImage> targetGraphic;  // absent: no tint
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};

    std::vector<std::function<void()>> clickListeners;
    void AddClickListener(std::function<void()> fn) { clickListeners.push_back(std::move(fn)); }

    bool pressed() const { return pressCount_ > 0; }
    // Raises the click as if released over the button (keyboard activation, tests).
    void Click();

    bool AcceptsPointer() const override { return interactable; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;

    static void Describe(TypeInfo<Button>& t) {
        t.Field("interactable", &Button::interactable)
            .Field("onClick", &Button::onClick)
            .Field("onPointerDown", &Button::onPointerDown)
            .Field("onPointerUp", &Button::onPointerUp)
            .Field("onDrag", &Button::onDrag)
            .Field("targetGraphic", &Button::targetGraphic)
            .Field("pressedColor", &Button::pressedColor)
            .Operation("Click", &Button::Click);
    }

private:
    void Tint(bool on);
    int pressCount_ = 0;
    Color normalColor_{1, 1, 1, 1};
};

}  // namespace tf
