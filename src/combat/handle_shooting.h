#pragma once
// The player's shooting. For now only what the player's hub and input mapping rely on exists:
// it is a sibling of StateManager on the player's root and offers Init() and Tick(), which the
// hub calls at start and every physics step, plus the magazine count (the camera kick needs
// rounds in the magazine) and the reload wait that blocks the on-screen fire button. Firing,
// ammunition and the rest of its fields come with the combat work.
#include "platform/core/reflect.h"
#include "player/shooting.h"

namespace tf {

class HandleShooting : public Shooting {
public:
    // While set, the on-screen fire button is ignored by the input mapping.
    static inline bool ReloadWait = false;

    int curBullets = 30;  // bullets in the magazine

    // Completed with the rest of the combat work; does nothing yet. Virtual (through Shooting)
    // so that tests can observe the hub's call order.
    void Init() override {}
    // Completed with the rest of the combat work; does nothing yet.
    void Tick() override {}

    // ---- Shooting, as the player's hub and input mapping read it.
    int RoundsInMagazine() const override { return curBullets; }
    bool ReloadWaiting() const override { return ReloadWait; }

    static void ResetStatics() { ReloadWait = false; }
    static void Describe(TypeInfo<HandleShooting>& t) {
        t.Field("curBullets", &HandleShooting::curBullets);
    }
};

}  // namespace tf
