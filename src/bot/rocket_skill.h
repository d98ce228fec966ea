#pragma once
// Tanks take rockets: the bot fetches a launcher from its pickup (standing in the pickup's
// volume shows the pick-up button, which it taps), brings it to hand with the next-weapon
// button, and fires at the nearest tank it can see, walking closer when none is in sight.
// Rockets follow the view, so the view stays on the hull until the blast.
#include "platform/core/math.h"

namespace tf {

struct BotWorld;
struct BotTank;
class AimSkill;
class BotInputWriter;
class MoveSkill;
class Scene;
class ShootSkill;

class RocketSkill {
public:
    // True while tanks are left and the skill has the bot (moving, aiming, firing).
    bool Step(Scene& scene, const BotWorld& world, AimSkill& aim, MoveSkill& move,
              ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt);
    void Reset() { cooldown_ = atPickup_ = stepOut_ = 0; }

    static const BotTank* NearestTank(const BotWorld& world, bool visibleOnly);

private:
    float cooldown_ = 0;  // s before the next weapon button or pick-up tap
    float atPickup_ = 0;  // s standing on the pickup without its button
    float stepOut_ = 0;   // s left of the step out of its volume
};

}  // namespace tf
