#include "missions/mission_outcome_handlers.h"

#include "core/mission_outcome.h"
#include "enemies/field_of_view.h"
#include "missions/enemy_count.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/mission_target.h"
#include "missions/point_collision.h"
#include "missions/tank_count.h"

namespace tf {

SceneObject* MainObjectiveOf(SceneObject& enemy) {
    if (auto* fov = enemy.GetComponent<FieldOfView>()) return fov->MainObjective.get();
    if (auto* target = enemy.GetComponent<MissionTarget>()) return target->MainObjective.get();
    return nullptr;
}

namespace {

void EnemyKilled(SceneObject& enemy) {
    // The major: the PointCollision on the first child of its marker. His line is ticked
    // before the kill is counted, so a major who is the last of the garrison finds his own
    // line done when the count checks the mission.
    SceneObject* marker = MainObjectiveOf(enemy);
    Transform* first = marker ? marker->transform().GetChild(0) : nullptr;
    if (auto* point = first ? first->object().GetComponent<PointCollision>() : nullptr)
        point->BulletHitObjective();
    EnemyCount::ReportKill();
}

void TankDestroyed(SceneObject&) { TankCount::ReportTankDestroyed(); }
void MissionFailed() { GameOverAndCompleteHandler::Fail(); }
void MissionComplete() { GameOverAndCompleteHandler::Complete(); }

}  // namespace

void InstallMissionOutcomeHandlers() {
    MissionOutcome::Install({&EnemyKilled, &TankDestroyed, &MissionFailed, &MissionComplete});
}

}  // namespace tf
