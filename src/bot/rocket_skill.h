#pragma once
// Tanks take rockets: the bot fetches a launcher from its pickup (standing in the pickup's
// volume shows the pick-up button, which it taps), brings it to hand with the next-weapon
// button, and fires at the nearest tank it can see, walking closer when none is in sight.
// Rockets follow the view, so the view stays on the hull until the blast. A tank's shell comes
// 5 s after it sees the player: the bot shows itself only in that window (`TankShellClock`),
// and is behind a cover when a window closes.
#include <vector>

#include "bot/tank_shell_clock.h"
#include "platform/core/math.h"

namespace tf {

struct BotWorld;
struct BotTank;
class AimSkill;
class CoverSkill;
class BotInputWriter;
class MoveSkill;
class Scene;
class SceneObject;
class ShootSkill;

class RocketSkill {
public:
    // True while tanks are left and the skill has the bot (moving, aiming, firing).
    bool Step(Scene& scene, const BotWorld& world, AimSkill& aim, MoveSkill& move,
              ShootSkill& shoot, CoverSkill& cover, BotInputWriter& input, Vec2& stick, float dt);
    // What it did at its last step, for the trace ("waiting out a shell", "aiming a rocket").
    const char* doing() const { return doing_; }
    void Reset() {
        cooldown_ = atPickup_ = stepOut_ = circle_ = guide_ = 0;
        lastMagazine_ = -1;
        blocked_ = nullptr;
        clocks_.clear();
    }

    static const BotTank* NearestTank(const BotWorld& world, bool visibleOnly);
    // The time a rocket shot at `distance` needs: the view settling, then the flight.
    static float ShotSeconds(float distance, bool onAim);
    // Where a rocket from `muzzle` is when it has gone as far as `target`, the view (from
    // `viewPosition`) on the target: it steers for a point far along the view, not for what
    // the view is on, so it runs beside the view's own line.
    static Vec3 RocketEnd(const Vec3& muzzle, const Vec3& viewPosition, const Vec3& target);

private:
    float cooldown_ = 0;  // s before the next weapon button or pick-up tap
    float atPickup_ = 0;  // s standing on the pickup without its button
    float stepOut_ = 0;   // s left of the step out of its volume
    float circle_ = 0;    // s spent circling a tank for a clear line
    float guide_ = 0;     // s left of holding the view on the tank a rocket flies at
    int lastMagazine_ = -1;
    const char* doing_ = "rockets";
    const void* guided_ = nullptr;
    Vec3 guidePoint_{0};
    const void* blocked_ = nullptr;       // the tank the launcher's line to was last found blocked
    Vec3 blockedAt_{0};                   // from here
    std::vector<TankShellClock> clocks_;  // one a tank, as the world lists them

    // Reads each tank's gun; returns the seconds until the first shell that can reach the
    // player (the tanks whose line to him is open).
    float WatchTanks(const BotWorld& world);
    static bool RocketLineClear(const BotWorld& world, const Vec3& hull, const SceneObject& tank);
};

}  // namespace tf
