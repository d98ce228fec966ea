#pragma once
// The player's shooting. For now only the part the player's hub relies on exists: it is a
// sibling of StateManager on the player's root and offers Init() and Tick(), which the hub calls
// at start and every physics step. Firing, ammunition and their fields are completed with the
// rest of the combat work.
#include "platform/core/reflect.h"

namespace tf {

class HandleShooting : public Behaviour {
public:
    // Completed with the rest of the combat work; does nothing yet. Virtual so that tests can
    // observe the hub's call order.
    virtual void Init() {}
    // Completed with the rest of the combat work; does nothing yet.
    virtual void Tick() {}

    static void Describe(TypeInfo<HandleShooting>&) {}
};

}  // namespace tf
