#pragma once
// The bot's mind in a mission: each frame it reads the world, picks what to do by the
// mission's rules (close the briefing; fight the target it sees; take cover when hurt; fetch
// rockets for tanks; take soldiers down from behind on the silent night; walk to the next map
// point; hunt those left), and drives the skills, which write the input.
#include <string>

#include "bot/aim_skill.h"
#include "bot/bot_profile.h"
#include "bot/bot_random.h"
#include "bot/cover_skill.h"
#include "bot/grenade_skill.h"
#include "bot/mission_rules.h"
#include "bot/move_skill.h"
#include "bot/rocket_skill.h"
#include "bot/shoot_skill.h"
#include "bot/takedown_skill.h"

namespace tf {

struct BotWorld;
struct BotEnemy;
class BotInputWriter;
class Scene;

class MissionPlanner {
public:
    MissionPlanner(const BotProfile& profile, BotRandom& random);

    // A mission starts (its world just bound).
    void Begin(const BotWorld& world);
    void Step(Scene& scene, const BotWorld& world, BotInputWriter& input, float dt);

    // What the planner is doing, for the log and the failure reason.
    const char* activity() const { return activity_; }
    float aimError() const { return aim_.error(); }
    int shots() const { return shoot_.shots(); }
    int grenades() const { return grenade_.thrown(); }
    int takedowns() const { return takedown_.takedowns(); }
    const TakedownSkill& takedown() const { return takedown_; }
    // Seconds the soldier has been trying to walk without headway.
    float stuckSeconds() const { return move_.stuckSeconds(); }
    // The next objective is somewhere the bot cannot get to.
    bool objectiveUnreachable() const { return move_.unreachable() && move_.stuckSeconds() > 5; }

    // The enemy to shoot now by the rules (visible, or seen a moment ago), or null.
    static const BotEnemy* PickTarget(const BotWorld& world, const MissionRules& rules,
                                      const void* current);

private:
    void Fight(const BotWorld& w, const BotEnemy& target, Vec2& stick, float dt);
    void Look(const BotWorld& w, Vec2& stick, float dt);
    bool SwitchOffLauncher(Scene& scene, const BotWorld& w, BotInputWriter& input);
    bool FetchAmmunition(Scene& scene, const BotWorld& w, BotInputWriter& input, Vec2& stick,
                         float dt);

    BotProfile profile_;
    BotRandom& random_;
    MissionRules rules_;
    AimSkill aim_;
    MoveSkill move_;
    ShootSkill shoot_;
    CoverSkill cover_;
    GrenadeSkill grenade_;
    RocketSkill rocket_;
    TakedownSkill takedown_;
    std::string briefingNext_;
    float briefingTap_ = 0, buttonGap_ = 0, sweep_ = 0, noTarget_ = 0;
    const void* target_ = nullptr;
    const void* hitTarget_ = nullptr;  // the target whose bar the fire is watched on
    float hitHealth_ = 1, noEffect_ = 0, reposition_ = 0, side_ = 1;
    // Fire held long at an aware man it cannot hit (no line while he hits it, or the cross
    // never on him): the bot runs at him.
    const void* closeOn_ = nullptr;
    float heldFire_ = 0, heldHealth_ = 1, closing_ = 0, closeTo_ = 0;
    const char* activity_ = "starting";
    Vec3 home_{0}, homeForward_{0, 0, 1};
};

}  // namespace tf
