#include "combat/gernade_blast.h"

#include "combat/gernade_input_handler.h"
#include "combat/handle_shooting.h"
#include "core/sound_effects_helper.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "player/state_manager.h"

namespace tf {

void GernadeBlast::OnStart() {
    if (auto* body = GetComponent<PhysicsBody>())
        body->AddForce(transform().forward() * static_cast<float>(throwForce), ForceMode::Impulse);
}

// Every bounce off something that is not the player schedules a blast; the first one to run
// destroys the grenade and the others go with it.
void GernadeBlast::OnContact(const Collision& c) {
    if (!c.collider || exploded_) return;
    if (c.collider->object().layer() == StateManager::kPlayerLayer) return;
    armed_ = true;
    Schedule("BlastParticle", kFuse);
}

void GernadeBlast::SoundForAlertingOtherEnemies() {
    GernadeInputHandler* g = GernadeInputHandler::Instance.get();
    // Every blast is heard, the first of the mission too (FirstTimeGernadeThrow only records
    // that one has happened).
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->RPGBlastEffect();
    if (g) g->FirstTimeGernadeThrow = false;
}

void GernadeBlast::BlastParticle() {
    if (exploded_) return;
    exploded_ = true;
    SoundForAlertingOtherEnemies();
    if (HandleShooting* s = HandleShooting::Instance.get())
        s->BlastAt(BlastKind::Grenade, transform().position(), kKillRadius, nullptr);
    scene().Destroy(object());
}

}  // namespace tf
