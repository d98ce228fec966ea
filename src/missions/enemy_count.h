#pragma once
// The kill objective: soldiers still to kill. Counts from the number of its object's children
// (6 in mission 5, whatever the children). Kills reach it through ReportKill, which the kill
// code calls through the mission outcome entry point.
#include "missions/kill_objective.h"

namespace tf {

class EnemyCount : public KillObjective {
public:
    static inline Ref<EnemyCount> Instance;
    static constexpr int kMachineGunMission = 5;
    static constexpr int kMachineGunMissionKills = 6;

    // A soldier was killed: counts when the scene has an EnemyCount whose KillAllEnemies is set.
    static void ReportKill();
    // Mission 3's extra count for a body-shot kill: one more off the counter, no check.
    static void ReportExtraKill();

    // Also leaves the sniper scope view first.
    void ActiveObjectivePanel() override;

    void OnStart() override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<EnemyCount>& t) { t.Inherit<KillObjective>(); }
};

}  // namespace tf
