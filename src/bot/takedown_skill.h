#pragma once
// The silent night: soldiers are taken out without any one of them seeing the player. The bot
// picks the nearest soldier that knows nothing and stalks it, walking (running is heard), and
// taps the takedown button once it shows (within reach of the soldier's back). Guns stay
// quiet: a soldier shot dead calls the comrades within 15 m, who then come looking.
//
// Stalking is a short look ahead: a few moves a thumb could make (on toward the victim, aside,
// back, or still) are each played three seconds ahead against where every soldier will stand
// and look (posted ones stay, patrols walk their known loops and turn at its corners); the bot
// takes the safe move that brings it nearest the spot behind its victim.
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

    // Where a soldier stands and looks `seconds` from now: posted ones stay; a patrol walks on
    // toward its way points at its speed and faces the way it walks.
    struct Pose {
        Vec3 position{0};
        Vec3 forward{0, 0, 1};
        float range = 30, halfAngle = 55;  // its sight, with the bot's margin
    };
    static Pose Forecast(const BotEnemy& e, float seconds);

    // Whether `at` is inside the enemy's view cone within `range`.
    static bool InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle);
    static bool InCone(const Pose& p, const Vec3& at, float range, float halfAngle);
    // Whether the enemy sees a soldier standing at `at` now: in its cone, nothing between.
    static bool Sees(const BotEnemy& e, const Vec3& at);
    // Whether walking along `direction` (flat, unit or zero) from `from` stays unseen for the
    // look-ahead; `score` is then how far it leaves the player from `goal`.
    static bool SafeWalk(const BotWorld& w, const Vec3& from, const Vec3& direction,
                         const Vec3& goal, float& score);

    static constexpr float kConeMargin = 7;    // degrees added to a soldier's half-angle
    static constexpr float kRangeMargin = 2;   // metres added to its sight (set by the difficulty)
    static constexpr float kBehind = 1.2f;     // the victim's back, within the button's reach
    static constexpr float kWalkSpeed = 1.5f;  // metres a second, walking
    static constexpr float kLookAhead = 3;     // seconds each move is played ahead

private:
    const void* victim_ = nullptr;
    float cooldown_ = 0;
    int done_ = 0;
    bool wasRunning_ = false;
};

}  // namespace tf
