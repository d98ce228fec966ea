/*
 * A click or SetIsOn changes the flag, enables or disables the graphic to match, then runs
 * bindings before listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/core/scene_object.h"

namespace tf {

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::OnCreate() { UpdateVisuals(); }

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    const Value v(isOn);
    InvokeBindings(onValueChanged, &v, object().Path());
    // A copy, so a listener can change the list during the loop.
    const auto fns = listeners;
    for (const auto& fn : fns) fn(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetIsOn(!isOn);
}

}  // namespace tf
