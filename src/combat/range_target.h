#pragma once
// A target of the proving ground's firing range. It registers as a combat target exactly as a
// soldier does, so shots, blasts and noise reach it through the same query: shots show their
// impact on its plate and wear its health down, a kill or a blast knocks it flat, and it
// stands up again a few seconds later so the range stays usable. Noise lights its lamp.
#include "combat/combat_target.h"
#include "platform/core/reflect.h"

namespace tf {

class RangeTarget : public Behaviour, public CombatTarget {
public:
    float health = 1;       // 0..1
    float hitLoss = 0.25f;  // lost per hit, before the weapon's damage
    float resetTime = 3;    // s lying flat after a kill
    Ref<Transform> plate;   // the part that falls (about its own pivot); may be absent
    Ref<SceneObject> lamp;  // lit while the target "heard" a shot or a blast; may be absent
    int hits = 0, kills = 0, alerts = 0;
    bool down = false;

    SceneObject* CombatRoot() const override { return &object(); }
    ShotImpact OnShotHit(const ShotHit& hit) override;
    void OnBlast(const Blast& blast) override;
    void OnNoise(const Noise& noise) override;

    void StandUp();  // scheduled by name
    void LampOff();  // scheduled by name

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RangeTarget>& t);

private:
    void KnockDown();
};

}  // namespace tf
