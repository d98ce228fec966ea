#pragma once
// A small combat target for tests: a behaviour that registers itself while enabled, records
// what it was told, and can die from a blast like a soldier (or ignore blasts like a tank).
#include <string>
#include <vector>

#include "combat/combat_target.h"
#include "platform/core/reflect.h"

namespace tf::test {

class DummyTarget final : public Behaviour, public CombatTarget {
public:
    bool soldier = true;  // blasts kill it; false: a tank, only when struck
    bool alive = true;
    bool alerted = false;
    int shots = 0, blasts = 0, noises = 0;
    float health = 1;
    ShotImpact impact = ShotImpact::Blood;
    std::vector<NoiseKind> heard;
    // Unregisters itself when killed, as a dead soldier leaves play.
    void OnEnable() override { CombatTargets::Register(*this); }
    void OnDisable() override { CombatTargets::Unregister(*this); }
    void OnDestroy() override { CombatTargets::Unregister(*this); }

    SceneObject* CombatRoot() const override { return &object(); }
    ShotImpact OnShotHit(const ShotHit& h) override {
        ++shots;
        health -= 0.1f + h.weaponDamage;
        return impact;
    }
    void OnBlast(const Blast& b) override {
        ++blasts;
        if (soldier || b.struck == &object()) {
            alive = false;
            CombatTargets::Unregister(*this);
        }
    }
    void OnKill(KillKind k, SceneObject*) override {
        kills.push_back(k);
        alive = false;
    }
    std::vector<KillKind> kills;
    void OnNoise(const Noise& n) override {
        ++noises;
        heard.push_back(n.kind);
        if (!alerted) alerted = true;
    }
};

}  // namespace tf::test
