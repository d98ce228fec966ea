/*
 * Registers the enemy behaviours with the type registry, each under a string equal to its class
 * name. The call has to come before anything looks one of these names up.
 */
#include "enemies/register_types.h"

#include "combat/enemy_back.h"
#include "enemies/alarm.h"
#include "enemies/alert_other_enemy.h"
#include "enemies/arrow_test.h"
#include "enemies/cursor_and_enemy_health_enable.h"
#include "enemies/enemy_collision.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_lefthand_ik.h"
#include "enemies/field_of_view.h"
#include "enemies/health_bar_view.h"
#include "enemies/indicator.h"
#include "enemies/look_target.h"
#include "enemies/movement_towards_died_soldier.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/player_movement_ai.h"
#include "enemies/projectile.h"
#include "enemies/soldier_target.h"
#include "enemies/tank_field_of_view.h"
#include "enemies/throw_object.h"
#include "enemies/weapon_script.h"

namespace tf {

// A new behaviour needs its header included above and a line here. The name is a separate string,
// so renaming a class in code leaves its registered name as it was until the string is changed
// too, and whatever refers to the type by name depends on that string.
void RegisterEnemyTypes() {
    RegisterType<LookTarget>("LookTarget");
    RegisterType<CursorAndEnemyHealthEnable>("CursorAndEnemyHealthEnable");
    RegisterType<FieldOfView>("FieldOfView");
    RegisterType<EnemyHealth>("EnemyHealth");
    // Registered with the enemy types although its header sits in the combat folder.
    RegisterType<EnemyBack>("EnemyBack");
    RegisterType<AlertOtherEnemy>("AlertOtherEnemy");
    RegisterType<Alarm>("Alarm");
    RegisterType<PathFollow>("PathFollow");
    RegisterType<PathFindingFollower>("PathFindingFollower");
    RegisterType<MovementTowardsDiedSoldier>("MovementTowardsDiedSoldier");
    RegisterType<EnemyCollision>("EnemyCollision");
    RegisterType<EnemyLefthandIk>("EnemyLefthandIk");
    // Registered like the others, which lets content name it even though no code here creates one.
    RegisterType<PlayerMovementAI>("PlayerMovementAI");
    RegisterType<SoldierTarget>("SoldierTarget");
    RegisterType<HealthBarView>("HealthBarView");
    RegisterType<TankFieldOfView>("TankFieldOfView");
    RegisterType<Indicator>("Indicator");
    RegisterType<ArrowTest>("ArrowTest");
    RegisterType<WeaponScript>("WeaponScript");
    RegisterType<ThrowObject>("ThrowObject");
    RegisterType<Projectile>("Projectile");
}

}  // namespace tf
