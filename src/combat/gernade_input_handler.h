#pragma once
// The player's hand grenades: a count, the on-screen throw button, and the throw itself (the
// throw clip plays, the grenade leaves the hand 1.95 s after the press).
#include "combat/round_count.h"
#include "platform/core/reflect.h"

namespace tf {

class UiText;

class GernadeInputHandler : public Behaviour {
public:
    static inline Ref<GernadeInputHandler> Instance;
    static constexpr float kThrowDelay = 1.95f;  // s from the press to the release

    Ref<SceneObject> Gernade;                  // the grenade template
    Ref<SceneObject> GernadeInstantiatePoint;  // where it is spawned
    Ref<SceneObject> GernadeRotatePoint;       // its rotation; its forward is the throw
    Ref<SceneObject> GernadeModelInHand;       // shown in the hand during the throw
    RoundCount HowMuchGernade = 3;             // grenades left
    Ref<UiText> HowMuchGernadeText;            // the HUD count
    bool GernadeThrow = false;                 // set on every throw; nothing reads it
    bool FirstTimeGernadeThrow = true;         // no blast yet in this mission

    void ThrowGernadeButtonFunc();  // the grenade button
    void ThrowGernade();            // scheduled by name
    void RefreshCount();

    void OnStart() override;
    // The keyboard's grenade key (G) does what the on-screen button does.
    void OnFrame() override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<GernadeInputHandler>& t);
};

}  // namespace tf
