#pragma once
// The on-screen fire button: reports whether it is held. The input mapping reads Fire every
// physics step (and ignores it while the shooting waits for a reload).
#include "platform/core/reflect.h"
#include "platform/ui/pointer_handler.h"

namespace tf {

class FireButton : public Behaviour, public PointerHandler {
public:
    // The button is held.
    static inline bool Fire = false;

    void OnPointerDown(const PointerEvent&) override { Fire = true; }
    void OnPointerUp(const PointerEvent&) override { Fire = false; }

    static void ResetStatics() { Fire = false; }
    static void Describe(TypeInfo<FireButton>&) {}
};

}  // namespace tf
