#pragma once
// The silent night: soldiers are taken out without any one of them seeing the player. The bot
// picks a soldier that knows nothing (the nearest, counted farther for each second a comrade's
// cone will take in where he stands: his body would be found), walks (running is heard) the
// way StalkPlanner finds to his back unseen, and taps the takedown button once it shows. Guns
// stay quiet: a soldier shot dead calls the comrades around him. A victim without a safe
// takedown in sight for a while is passed over for another.
#include <memory>

#include "platform/core/math.h"

namespace tf {

struct BotWorld;
struct BotEnemy;
class AimSkill;
class BotInputWriter;
class MoveSkill;
class Scene;
class ShootSkill;
class SightBlockers;
class PatrolForecast;
class StalkPlanner;
struct StalkPlan;

class TakedownSkill {
public:
    TakedownSkill();
    ~TakedownSkill();
    // True while it has a victim (or a takedown runs).
    bool Step(Scene& scene, const BotWorld& world, AimSkill& aim, MoveSkill& move,
              ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt);
    // Builds the cover index of the try a frame's share at a time: called every frame of the
    // silent night from its first (the briefing's), so the index is whole by the first search.
    void Prepare(Scene& scene);
    int takedowns() const { return done_; }
    void Reset();

    // What the last frame did of the dear work (the bench counts its dearest frames by it).
    struct FrameWork {
        bool indexGrown = false;     // a share of the cover index built
        bool trackRemade = false;    // a patrol's forecast track made again
        bool victimWeighed = false;  // a candidate's exposure weighed
        bool searchBegun = false;
        bool searchSliced = false;  // a share of a search done
    };
    const FrameWork& frameWork() const { return frame_; }

    // Where a soldier stands and looks (PatrolForecast says where he will).
    struct Pose {
        Vec3 position{0};
        Vec3 forward{0, 0, 1};
        float range = 30, halfAngle = 55;  // its sight, with the bot's margin
    };

    // Work a search may do on one frame (StalkPlanner::Continue's units): a search of the
    // silent night spreads over a few frames so no physics step pays for a whole one.
    static constexpr int kSearchBudget = 130;
    // Work on the cover index (SightBlockers::Grow's units) a frame while it is built.
    static constexpr int kBuildBudget = 3000;

    // Whether `at` is inside the enemy's view cone within `range`.
    static bool InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle);
    static bool InCone(const Pose& p, const Vec3& at, float range, float halfAngle);
    // Whether the enemy sees a soldier standing at `at` now: in its cone, nothing between.
    static bool Sees(const BotEnemy& e, const Vec3& at);
    // Whether nothing that blocks a soldier's sight stands between a soldier at `from` and a
    // player at `at` (full-height cover only: the sight line runs level at eye height).
    // Looked up in `blockers` when given (the same answer), else cast.
    static bool SightClear(const Vec3& from, const Vec3& at, SightBlockers* blockers = nullptr);
    // The layers that stop a soldier's sight (and the player's steps): default and cover.
    static constexpr LayerMask kSightLayers{1u | (1u << 10)};
    static constexpr float kConeMargin = 7;   // degrees added to a soldier's half-angle
    static constexpr float kRangeMargin = 2;  // metres added to its sight (set by the difficulty)

private:
    const void* victim_ = nullptr;
    float cooldown_ = 0;
    int done_ = 0;
    bool wasRunning_ = false;
    // The walk the last finished search planned, from `planStart_` on: where to be each second.
    Vec2 FollowPlan(const BotWorld& w, const BotEnemy& victim, AimSkill& aim, float dt);
    bool SquarelyBehind(const BotWorld& w) const;
    // Whether the victim's forecast cone takes in `at` within the coming `seconds`.
    bool VictimLooks(const BotWorld& w, const BotEnemy& victim, const Vec3& at,
                     float seconds) const;
    // Weighs the next candidate victim; true once all are weighed (`chosen_` the best, or
    // null when none is left).
    bool Choose(const BotWorld& w);

    std::unique_ptr<PatrolForecast> forecast_;
    std::unique_ptr<StalkPlanner> planner_;
    std::unique_ptr<SightBlockers> blockers_;  // the still cover, for the sight lines
    bool coverBuilt_ = false;                  // it was whole once this try
    std::unique_ptr<StalkPlan> walking_;       // the plan walked now, from `planStart_`
    float replan_ = 0;                         // seconds to the next search
    float planStart_ = 0;                      // the world's time the walked plan starts at
    float searchStart_ = 0;                    // the same for the search in progress
    const void* searchFor_ = nullptr;          // the victim the search in progress is for
    float noGoal_ = 0;                         // seconds the search has found no safe takedown
    float approach_ = 0;                       // seconds spent on the last steps to this victim
    const void* passed_ = nullptr;             // the victim last given up, left for another first
    const void* chosen_ = nullptr;             // the best candidate weighed so far
    int choice_ = 0;                           // the next candidate to weigh
    float bestScore_ = 1e9f;
    FrameWork frame_;
};

}  // namespace tf
