#pragma once
// The player's input mapping. For now only the statics that the mission bootstrap raises
// exist; the mapping of keys, touch controls and camera offsets onto the hub's flags comes
// with the rest of the player work.
#include "platform/core/reflect.h"

namespace tf {

class InputHandler : public Behaviour {
public:
    // Aim input of this step, 0 or 1 with touch controls (1 while the aim toggle is on).
    static inline float mouse2 = 0;
    // The touch aim toggle is on.
    static inline bool Aim = false;

    static void ResetStatics() {
        mouse2 = 0;
        Aim = false;
    }
    static void Describe(TypeInfo<InputHandler>&) {}
};

}  // namespace tf
