/*
 * Publishes the scene's kill counter as Instance and passes the static kill reports on to it; with
 * no instance a report is dropped.
 */
#include "missions/enemy_count.h"

#include "core/preference_keys.h"
#include "player/input_handler.h"

namespace tf {

void EnemyCount::OnStart() {
    Instance = this;
    CountChildren();
    // Has to follow CountChildren, since it replaces that count.
    if (Read(pref::kLevelSelected) == kMachineGunMission) Counter = kMachineGunMissionKills;
}

void EnemyCount::ReportKill() {
    if (EnemyCount* c = Instance.get()) c->CountKill("enemies");
}

void EnemyCount::ReportExtraKill() {
    if (EnemyCount* c = Instance.get()) c->Counter -= 1;
}

void EnemyCount::ActiveObjectivePanel() {
    if (InputHandler* input = InputHandler::Instance.get()) input->SniperOff();
    KillObjective::ActiveObjectivePanel();
}

}  // namespace tf
