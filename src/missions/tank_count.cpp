/*
 * Publishes the scene's tank counter as Instance, so that a static kill report reaches it without
 * a reference and is ignored when there is none.
 */
#include "missions/tank_count.h"

#include "missions/objective_panel.h"

namespace tf {

void TankCount::OnStart() {
    Instance = this;
    CountChildren();
}

void TankCount::ReportTankDestroyed() {
    if (TankCount* c = Instance.get()) c->CountKill("tanks");
}

bool TankCount::IsObjectivesComplete() {
    // An empty tick list counts as complete, so NextObjective is then left as it is.
    if (objective_panel::AllTicked(AllObjectivesCompletes)) return true;
    if (NextObjective) NextObjective->SetActive(true);
    return false;
}

}  // namespace tf
