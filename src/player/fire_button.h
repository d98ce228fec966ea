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

    void OnPointerDown(const PointerEvent&) override { Fire = held_ = true; }
    void OnPointerUp(const PointerEvent&) override { Fire = held_ = false; }
    // Hidden while held (the fire controls go away when aiming ends): the pointer is dropped
    // without a release, so let go here or the player would keep firing. A second fire
    // button hidden while this one is held leaves it alone.
    void OnDisable() override {
        if (held_) Fire = held_ = false;
    }

    static void ResetStatics() { Fire = false; }
    static void Describe(TypeInfo<FireButton>& t) { t.Static("Fire", &FireButton::Fire); }

private:
    bool held_ = false;
};

}  // namespace tf
