/*
 * Counts a mission's kills down and ends the mission once its last objective is ticked. Completing
 * the count shows the result and sets timers by name: one hides the panel, the other, set only if
 * all ticks are on, reports success to GameOverAndCompleteHandler.
 */
#include "missions/kill_objective.h"

#include "missions/game_over_and_complete_handler.h"
#include "missions/objective_panel.h"
#include "platform/core/log.h"

namespace tf {

void KillObjective::CountChildren() {
    Counter = transform().childCount();
    for (const auto& tick : AllObjectivesCompletes)
        if (!tick)
            Log(typeName(), " on '", object().Path(),
                "': an objective tick is missing; it counts as done");
}

void KillObjective::CountKill(const char* what) {
    if (!KillAllEnemies) return;
    Counter -= 1;
    Log(what, " left: ", Counter);
    // With 3 children the third counted kill brings 3 down to 0. A further one gives -1 and passes
    // again, repeating the panel; the handler ignores a second mission end.
    if (Counter <= 0) ActiveObjectivePanel();
}

void KillObjective::ActiveObjectivePanel() {
    // The line must be ticked before LevelCompleteOrNot reads the ticks, or the last objective
    // would find its own still off.
    objective_panel::ShowCompletion(ObjectiveKillAllEnemies.get(), "objective");
    Schedule("DeactiveObjectivePanel", kPanelTime);
    LevelCompleteOrNot();
}

void KillObjective::LevelCompleteOrNot() {
    if (IsObjectivesComplete()) Schedule("LevelComplete", kCompleteDelay);
}

bool KillObjective::IsObjectivesComplete() {
    return objective_panel::AllTicked(AllObjectivesCompletes);
}

void KillObjective::DeactiveObjectivePanel() {
    objective_panel::HidePanel(ObjectiveKillAllEnemies.get());
}

void KillObjective::LevelComplete() { GameOverAndCompleteHandler::Complete(); }

void KillObjective::Describe(TypeInfo<KillObjective>& t) {
    t.Field("Counter", &KillObjective::Counter)
        .Field("ObjectiveKillAllEnemies", &KillObjective::ObjectiveKillAllEnemies)
        .Field("KillAllEnemies", &KillObjective::KillAllEnemies)
        .Field("AllObjectivesCompletes", &KillObjective::AllObjectivesCompletes)
        .Operation("ActiveObjectivePanel", &KillObjective::ActiveObjectivePanel)
        .Operation("LevelCompleteOrNot", &KillObjective::LevelCompleteOrNot)
        .Operation("DeactiveObjectivePanel", &KillObjective::DeactiveObjectivePanel)
        .Operation("LevelComplete", &KillObjective::LevelComplete);
}

}  // namespace tf
