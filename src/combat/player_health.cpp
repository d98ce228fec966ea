/*
 * Keeps the player's health in the fill of a HUD bar, with no number of its own, and turns an
 * empty bar into a single death. OnStart has to come first: it publishes Instance for damage
 * dealers and gathers the components Died switches off. TakeDamage marks the hit through
 * RegisterHit, shows the blood overlay, lowers the bar and calls Died when nothing is left. From
 * then on dead_ turns away further hits and healing, while the game over follows by a scheduled
 * call.
 */
#include "combat/player_health.h"

#include "combat/pain_hud.h"
#include "core/mission_outcome.h"
#include "core/sound_effects_helper.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_image.h"
#include "player/handle_animations.h"

namespace tf {

void PlayerHealth::Describe(TypeInfo<PlayerHealth>& t) {
    using P = PlayerHealth;
    t.Field("HealthBar", &P::HealthBar)
        .Field("BloodEffect", &P::BloodEffect)
        .Operation("Died", &P::Died)
        .Operation("DeactiveBloodEffect", &P::DeactiveBloodEffect)
        .Operation("DeactiveEffect", &P::DeactiveEffect)
        .Operation("GameOver", &P::GameOver);
}

void PlayerHealth::OnStart() {
    Instance = this;
    // The control components, in the order death switches them off.
    static constexpr const char* kControls[] = {
        "HandleAnimations",      "HandleShooting", "IKHandler",
        "InputHandler",          "PlayerMovement", "StateManager",
        "CharacterAudioManager", "WeaponManager",  "ItemPickupBehaviour",
        "TimeManager",           "LookTarget"};
    controls.clear();
    // A name with no matching component on this object is skipped, so controls can be shorter than
    // the list.
    for (const char* name : kControls)
        if (auto* b = dynamic_cast<Behaviour*>(object().GetComponent(name)))
            controls.emplace_back(b);
    if (BloodEffect) BloodEffect->SetActive(false);
}

void PlayerHealth::OnDestroy() {
    // A player started later has already taken Instance over, and destroying this one must not
    // clear it.
    if (Instance.get() == this) Instance.reset();
}

float PlayerHealth::Health() const { return HealthBar ? HealthBar->fillAmount : 1.0f; }

void PlayerHealth::AddHealth(float fill) {
    if (HealthBar && !dead_) HealthBar->SetFillAmount(HealthBar->fillAmount + fill);
}

void PlayerHealth::RegisterHit(Transform* shooter) {
    if (dead_) return;
    if (PainHud* hud = PainHud::Instance.get()) {
        hud->targetTransform = shooter;
        // PainHud uses up this flag in its frame update, so several hits before that share one
        // showing.
        hud->OnlyOnce = true;
    }
}

void PlayerHealth::TakeDamage(float amount, Transform* shooter) {
    if (dead_) return;
    RegisterHit(shooter);
    if (BloodEffect) BloodEffect->SetActive(true);
    DeactiveBloodEffect();
    if (HealthBar) {
        HealthBar->SetFillAmount(HealthBar->fillAmount - amount);
        // The fill is read back after the write: at 0.3, a hit of 0.4 leaves nothing and Died
        // runs. Without a bar, damage never kills.
        if (HealthBar->fillAmount <= 0) Died();
    }
}

void PlayerHealth::Died() {
    if (dead_) return;
    dead_ = true;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->PlayerDieSoundEffect();
    for (Ref<Behaviour>& b : controls)
        if (b) b->SetEnabled(false);
    Log("DIE");
    if (AnimationController* anim = HandleAnimations::FindPlayerController(object()))
        anim->Play("Die");
    object().SetTag("Untagged");
    object().SetLayer(0);
    Schedule("GameOver", kGameOverDelay);
}

void PlayerHealth::DeactiveBloodEffect() { Schedule("DeactiveEffect", kBloodEffectTime); }

void PlayerHealth::DeactiveEffect() {
    if (BloodEffect) BloodEffect->SetActive(false);
}

void PlayerHealth::GameOver() { MissionOutcome::MissionFailed(); }

}  // namespace tf
