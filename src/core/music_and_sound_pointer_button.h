#pragma once
// The settings switch for music or sound effects. It sits on a toggle control whose object is
// named "Music" or "Sound": a click stores the opposite of what the toggle shows under that
// preference key (2 off, 1 on) and switches the toggle to match.
//
// It takes the click itself, so on its object it must come before the Toggle component (the
// UI hands a press to the first pointer handler it finds). It can also be bound by name
// ("OnPointerClick") from a button.
#include "platform/core/reflect.h"
#include "platform/ui/pointer_handler.h"

namespace tf {

class MusicAndSoundPointerButton : public Behaviour, public PointerHandler {
public:
    bool Pressed = true;  // kept for content; nothing reads it

    // The click: see the header comment. An object with another name only logs its name;
    // without a Toggle on the object the stored value decides what "shown on" means.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }

    static void Describe(TypeInfo<MusicAndSoundPointerButton>& t) {
        t.Field("Pressed", &MusicAndSoundPointerButton::Pressed)
            .Operation("OnPointerClick", &MusicAndSoundPointerButton::Click);
    }
};

}  // namespace tf
