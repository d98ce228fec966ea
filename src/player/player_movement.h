#pragma once
// The player's locomotion and cover movement. For now only the part the hub relies on exists:
// a sibling of StateManager on the player's root with Init() and Tick(), called by the hub at
// start and every physics step (last of the six). The cover search that calls
// StateManager::GetInCover and the jump key that calls StateManager::Vault come with the rest
// of the player work.
#include "platform/core/reflect.h"

namespace tf {

class PlayerMovement : public Behaviour {
public:
    // Completed with the rest of the player work; does nothing yet. Virtual so that tests can
    // observe the hub's call order.
    virtual void Init() {}
    // Completed with the rest of the player work; does nothing yet.
    virtual void Tick() {}

    static void Describe(TypeInfo<PlayerMovement>&) {}
};

}  // namespace tf
