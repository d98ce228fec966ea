#pragma once
// Silent takedowns: the bot picks the nearest soldier that knows nothing, walks (never runs:
// running is heard) to a spot behind it while keeping out of its view cone, and taps the
// takedown button once it shows (within reach of the soldier's back). While the takedown plays
// the bot keeps its hands off.
#include "platform/core/math.h"

namespace tf {

struct BotWorld;
struct BotEnemy;
class AimSkill;
class BotInputWriter;
class MoveSkill;
class Scene;

class TakedownSkill {
public:
    // True while it has a victim (or a takedown runs).
    bool Step(Scene& scene, const BotWorld& world, AimSkill& aim, MoveSkill& move,
              BotInputWriter& input, Vec2& stick, float dt);
    int takedowns() const { return done_; }
    void Reset() {
        victim_ = nullptr;
        cooldown_ = 0;
        done_ = 0;
        wasRunning_ = false;
    }

    // Whether `at` is inside the enemy's view cone within `range`.
    static bool InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle);

    static constexpr float kConeHalfAngle = 62;  // the soldiers' 110° cone, with a margin
    static constexpr float kBehind = 1.3f;

private:
    const void* victim_ = nullptr;
    float cooldown_ = 0;
    int done_ = 0;
    bool wasRunning_ = false;
};

}  // namespace tf
