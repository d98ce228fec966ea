#pragma once
// One row of the difficulty tuning table (GameManager::GameState, indexed by the preference
// "DifficultyLevel"). Readers copy the fields they need once, at their own start.
#include "platform/core/reflect.h"

namespace tf {

struct GameStates {
    float FieldOfView = 0;              // soldier view radius, world units
    float TankFieldOfView = 0;          // tank view radius, world units
    float PlayerShootSound = 0;         // a shot alerts enemies within this of the player
    float PlayerHitPointSound = 0;      // a hit alerts enemies within this of the hit point
    float EnemyFollowDistance = 0;      // chase range of an alerted soldier
    float AlertOtherEnemyDistance = 0;  // radius of a dying soldier's alert
    float EnemySpeed = 0;               // soldier movement speed, units per second
    int HowManyBulletDamagePlayer = 0;  // enemy hits per damage step on the player
    int HowManyShellDamagePlayer = 0;   // tank shell hits per damage step
    float EnemyDamage = 0;              // extra damage of every body hit on a soldier

    static void Describe(TypeInfo<GameStates>& t) {
        t.Field("FieldOfView", &GameStates::FieldOfView)
            .Field("TankFieldOfView", &GameStates::TankFieldOfView)
            .Field("PlayerShootSound", &GameStates::PlayerShootSound)
            .Field("PlayerHitPointSound", &GameStates::PlayerHitPointSound)
            .Field("EnemyFollowDistance", &GameStates::EnemyFollowDistance)
            .Field("AlertOtherEnemyDistance", &GameStates::AlertOtherEnemyDistance)
            .Field("EnemySpeed", &GameStates::EnemySpeed)
            .Field("HowManyBulletDamagePlayer", &GameStates::HowManyBulletDamagePlayer)
            .Field("HowManyShellDamagePlayer", &GameStates::HowManyShellDamagePlayer)
            .Field("EnemyDamage", &GameStates::EnemyDamage);
    }
};

}  // namespace tf
