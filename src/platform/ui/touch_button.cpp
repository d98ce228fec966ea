#include "platform/ui/touch_button.h"

#include "platform/input/virtual_input.h"

namespace tf {

void TouchButton::OnPointerDown(const PointerEvent&) {
    ++pointers_;
    VirtualInput::SetButton(buttonName, true);
}

void TouchButton::OnPointerUp(const PointerEvent&) {
    if (pointers_ == 0) return;
    --pointers_;
    VirtualInput::SetButton(buttonName, false);
}

// A button switched off under a finger must not stay held for ever.
void TouchButton::OnDisable() {
    for (; pointers_ > 0; --pointers_) VirtualInput::SetButton(buttonName, false);
}

}  // namespace tf
