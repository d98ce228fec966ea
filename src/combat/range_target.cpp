/*
 * Runs a practice target through a cycle of standing, falling and standing again. It is registered
 * with CombatTargets while enabled; shots and blasts lead to KnockDown, which schedules StandUp,
 * and noise only works the lamp. The down flag keeps a fallen target from being knocked down
 * twice.
 */
#include "combat/range_target.h"

namespace tf {

void RangeTarget::Describe(TypeInfo<RangeTarget>& t) {
    using R = RangeTarget;
    t.Field("health", &R::health)
        .Field("hitLoss", &R::hitLoss)
        .Field("resetTime", &R::resetTime)
        .Field("plate", &R::plate)
        .Field("lamp", &R::lamp)
        .Field("hits", &R::hits)
        .Field("kills", &R::kills)
        .Field("alerts", &R::alerts)
        .Field("down", &R::down)
        .Operation("StandUp", &R::StandUp)
        .Operation("LampOff", &R::LampOff);
}

void RangeTarget::OnEnable() { CombatTargets::Register(*this); }
void RangeTarget::OnDisable() { CombatTargets::Unregister(*this); }
void RangeTarget::OnDestroy() { CombatTargets::Unregister(*this); }

ShotImpact RangeTarget::OnShotHit(const ShotHit& hit) {
    ++hits;
    if (down) return ShotImpact::Ground;
    // With hitLoss 0.25 and no weapon damage, four hits take health from 1 to 0; a weapon damage
    // of 0.25 halves that to two.
    health -= hitLoss + hit.weaponDamage;
    if (health <= 0) KnockDown();
    return ShotImpact::Ground;  // a steel plate: sparks, not blood
}

void RangeTarget::OnBlast(const Blast&) {
    if (!down) KnockDown();
}

void RangeTarget::OnNoise(const Noise&) {
    ++alerts;
    if (lamp) {
        lamp->SetActive(true);
        // Dropping the pending call restarts the 1.5 s, so the lamp goes out only after the last
        // noise.
        Cancel("LampOff");
        Schedule("LampOff", 1.5f);
    }
}

void RangeTarget::KnockDown() {
    down = true;
    health = 0;
    ++kills;
    if (plate) plate->SetLocalRotation(EulerToQuat(Vec3(80, 0, 0)));
    Cancel("StandUp");
    Schedule("StandUp", resetTime);
}

void RangeTarget::StandUp() {
    down = false;
    health = 1;
    if (plate) plate->SetLocalRotation(Quat(1, 0, 0, 0));
}

void RangeTarget::LampOff() {
    if (lamp) lamp->SetActive(false);
}

}  // namespace tf
