#pragma once
// The player's footsteps, foley and gun sounds. For now only the part the hub relies on exists:
// a sibling of StateManager on the player's root with Init() and Tick(), called by the hub at
// start and every physics step (first of the six).
#include "platform/core/reflect.h"

namespace tf {

class CharacterAudioManager : public Behaviour {
public:
    // Completed with the rest of the player work; does nothing yet. Virtual so that tests can
    // observe the hub's call order.
    virtual void Init() {}
    // Completed with the rest of the player work; does nothing yet.
    virtual void Tick() {}

    static void Describe(TypeInfo<CharacterAudioManager>&) {}
};

}  // namespace tf
