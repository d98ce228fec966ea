#pragma once
// The on-screen controls' one-shot requests. For now only the statics exist; the buttons that
// raise them come with the rest of the player work. Raised by the requester, lowered by the
// consumer (the weapon inventory).
#include "platform/core/reflect.h"

namespace tf {

class ButtonController : public Behaviour {
public:
    // Switch to the next carried weapon on the inventory's next tick.
    static inline bool NextWeapon = false;

    static void ResetStatics() { NextWeapon = false; }
    static void Describe(TypeInfo<ButtonController>&) {}
};

}  // namespace tf
