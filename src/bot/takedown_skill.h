#pragma once
// The silent night: soldiers are taken out without any one of them seeing the player. The bot
// picks the nearest soldier that knows nothing, stalks to a spot behind it (walking: running
// is heard), never stepping where a living soldier's view cone and line of sight would reach,
// and then either taps the takedown button once it shows (within reach of the soldier's back)
// or, from a few metres behind, puts a burst of silenced rounds into its body (the silenced
// gun is not heard, and a body shot drops no body the others look for, a head shot does).
// A soldier about to see the player is the next one shot, before its next look around.
#include "platform/core/math.h"

namespace tf {

struct BotWorld;
struct BotEnemy;
class AimSkill;
class BotInputWriter;
class MoveSkill;
class Scene;
class ShootSkill;

class TakedownSkill {
public:
    // True while it has a victim (or a takedown runs).
    bool Step(Scene& scene, const BotWorld& world, AimSkill& aim, MoveSkill& move,
              ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt);
    int takedowns() const { return done_; }
    void Reset() {
        victim_ = nullptr;
        cooldown_ = 0;
        done_ = 0;
        wasRunning_ = false;
    }

    // Whether `at` is inside the enemy's view cone within `range`.
    static bool InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle);
    // Whether the enemy would see a soldier standing at `at`: in its cone and no cover between.
    static bool Sees(const BotEnemy& e, const Vec3& at);

    static constexpr float kConeHalfAngle = 62;  // the soldiers' 110° cone, with a margin
    static constexpr float kViewRange = 32;      // they see 30 m
    static constexpr float kStalk = 7;           // the spot behind a victim, metres
    static constexpr float kShootRange = 11;     // a burst from this near

private:
    const BotEnemy* Spotter(const BotWorld& w, const Vec3& at, const BotEnemy* except) const;
    const void* victim_ = nullptr;
    float cooldown_ = 0;
    int done_ = 0;
    bool wasRunning_ = false;
};

}  // namespace tf
