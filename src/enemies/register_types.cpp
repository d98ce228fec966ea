#include "enemies/register_types.h"

#include "combat/enemy_back.h"
#include "combat/pain_hud.h"
#include "combat/player_health.h"
#include "enemies/alarm.h"
#include "enemies/alert_other_enemy.h"
#include "enemies/enemy_collision.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_lefthand_ik.h"
#include "enemies/field_of_view.h"
#include "enemies/health_bar_view.h"
#include "enemies/movement_towards_died_soldier.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/player_movement_ai.h"
#include "enemies/soldier_target.h"

namespace tf {

void RegisterEnemyTypes() {
    RegisterType<FieldOfView>("FieldOfView");
    RegisterType<EnemyHealth>("EnemyHealth");
    RegisterType<EnemyBack>("EnemyBack");
    RegisterType<AlertOtherEnemy>("AlertOtherEnemy");
    RegisterType<Alarm>("Alarm");
    RegisterType<PathFollow>("PathFollow");
    RegisterType<PathFindingFollower>("PathFindingFollower");
    RegisterType<MovementTowardsDiedSoldier>("MovementTowardsDiedSoldier");
    RegisterType<EnemyCollision>("EnemyCollision");
    RegisterType<EnemyLefthandIk>("EnemyLefthandIk");
    RegisterType<PlayerMovementAI>("PlayerMovementAI");
    RegisterType<SoldierTarget>("SoldierTarget");
    RegisterType<HealthBarView>("HealthBarView");
    // The player-side pieces the soldiers' fire and kills act on, until the combat work
    // registers them itself.
    RegisterType<PlayerHealth>("PlayerHealth");
    RegisterType<PainHud>("PainHud");
}

}  // namespace tf
