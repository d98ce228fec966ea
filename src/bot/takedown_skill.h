#pragma once
// The silent night: soldiers are taken out without any one of them seeing the player. The bot
// picks the nearest soldier that knows nothing, stalks to a spot behind it (walking: running
// is heard), never stepping where a living soldier's view cone and line of sight would reach,
// and taps the takedown button once it shows (within reach of the soldier's back). Guns stay
// quiet: a soldier shot dead calls the comrades within 15 m, who then come looking. Seen
// where it stands (a patrol turning at a corner), the bot steps out of that cone at once.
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
    // The same a moment ahead: a patrol near its next way point, facing its next leg.
    static bool WillSee(const BotEnemy& e, const Vec3& at);

    static constexpr float kConeHalfAngle = 62;  // the soldiers' 110° cone, with a margin
    static constexpr float kViewRange = 32;      // they see 30 m
    static constexpr float kStalk = 4;           // first a spot this far behind the victim
    static constexpr float kBehind = 1.2f;       // then its back, within the button's reach

private:
    const BotEnemy* Spotter(const BotWorld& w, const Vec3& at, bool ahead) const;
    const void* victim_ = nullptr;
    float cooldown_ = 0;
    int done_ = 0;
    bool wasRunning_ = false;
};

}  // namespace tf
