#pragma once
// The player's health: the fill amount of a HUD bar, 1 full to 0 dead. Enemy fire lowers it
// through the damage entry points below (soldiers' hit-scan rifles, tank shells and bursts),
// health pickups raise it. At 0 the player dies: the control components stop, the death clip
// and sound play, the player is untagged and moved to layer 0, and 2 s later the mission's
// game-over entry point is called.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class UiImage;

class PlayerHealth : public Behaviour {
public:
    // The player's health, for damage dealers that have no reference (the last one started).
    static inline Ref<PlayerHealth> Instance;

    static constexpr float kGameOverDelay = 2;       // s from death to the game-over screen
    static constexpr float kBloodEffectTime = 0.3f;  // s the blood overlay shows per hit

    Ref<UiImage> HealthBar;        // fill 0..1 is the health; may be absent (then always full)
    Ref<SceneObject> BloodEffect;  // the blood overlay; may be absent
    // The siblings switched off at death, found at start on the same object (any may be
    // absent): HandleAnimations, HandleShooting, IKHandler, InputHandler, PlayerMovement,
    // StateManager, CharacterAudioManager, WeaponManager, ItemPickupBehaviour, TimeManager,
    // LookTarget, in that order.
    std::vector<Ref<Behaviour>> controls;

    // ---- Damage entry points for enemies.
    // A hit that does no damage (a soldier's hit below its N-th): the pain indicator turns
    // toward the shooter and shows. `shooter` may be null.
    void RegisterHit(Transform* shooter);
    // A damaging hit: the indicator as above, the blood overlay for 0.3 s, the bar lowered by
    // `amount` (a fill fraction, > 0), death when it is then at or below 0. Nothing once dead.
    void TakeDamage(float amount, Transform* shooter);
    // Fill amount 0..1 (1 without a bar).
    float Health() const;
    void AddHealth(float fill);  // health pickups; kept within 0..1
    bool IsDead() const { return dead_; }

    // ---- The Part's own operations.
    // Death (see the header comment). Only the first call acts: a second hit landing in the
    // same moment does not schedule a second game over.
    void Died();
    void DeactiveBloodEffect();  // hides BloodEffect 0.3 s later
    void DeactiveEffect();       // scheduled by name
    void GameOver();             // scheduled by name: the mission's game-over entry point

    void OnStart() override;
    void OnDestroy() override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<PlayerHealth>& t);

private:
    bool dead_ = false;
};

}  // namespace tf
