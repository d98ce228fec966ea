#pragma once
// The tank objective: tanks (and air-defence sites) still to destroy, counted from the number
// of its object's children. While other objectives are open, the check reveals NextObjective.
#include "missions/kill_objective.h"

namespace tf {

class TankCount : public KillObjective {
public:
    static inline Ref<TankCount> Instance;

    Ref<SceneObject> NextObjective;  // optional: shown while objectives remain open

    // A tank was destroyed: counts when the scene has a TankCount whose KillAllEnemies is set.
    static void ReportTankDestroyed();

    bool IsObjectivesComplete() override;
    void OnStart() override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<TankCount>& t) {
        t.Inherit<KillObjective>().Field("NextObjective", &TankCount::NextObjective);
    }
};

}  // namespace tf
