/*
 * Forwards each mission report to a plain function pointer from one static set, and drops it when
 * that pointer is null.
 */
#include "core/mission_outcome.h"

namespace tf {

MissionOutcome::Handlers MissionOutcome::handlers_;

MissionOutcome::Handlers MissionOutcome::Install(const Handlers& handlers) {
    // Copied before the overwrite, so the caller can hand the old set back to Install.
    Handlers previous = handlers_;
    handlers_ = handlers;
    return previous;
}

void MissionOutcome::EnemyKilled(SceneObject& enemy) {
    if (handlers_.enemyKilled) handlers_.enemyKilled(enemy);
}

void MissionOutcome::TankDestroyed(SceneObject& tank) {
    if (handlers_.tankDestroyed) handlers_.tankDestroyed(tank);
}

void MissionOutcome::MissionFailed() {
    if (handlers_.missionFailed) handlers_.missionFailed();
}

void MissionOutcome::MissionComplete() {
    if (handlers_.missionComplete) handlers_.missionComplete();
}

}  // namespace tf
