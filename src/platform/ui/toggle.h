#pragma once
// An on/off element. A click flips it; SetIsOn from code raises onValueChanged too (the
// settings screen relies on that to apply a restored setting), but only when the flag really
// changes. The checkmark graphic is shown while on.
#include <functional>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event_binding.h"

namespace tf {

class Toggle final : public Behaviour, public PointerHandler {
public:
    bool isOn = true;  // read it freely; change it with SetIsOn
    bool interactable = true;
    Ref<Graphic> graphic;  // the checkmark (may be absent)
    std::vector<UiEventBinding> onValueChanged;
    std::vector<std::function<void(bool)>> listeners;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    bool AcceptsPointer() const override { return interactable; }
    void OnPointerClick(const PointerEvent& e) override;
    void OnCreate() override;

    static void Describe(TypeInfo<Toggle>& t) {
        t.Field("isOn", &Toggle::isOn)
            .Field("interactable", &Toggle::interactable)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged)
            .Operation("SetIsOn", &Toggle::SetIsOn);
    }

private:
    void UpdateVisuals();
};

}  // namespace tf
