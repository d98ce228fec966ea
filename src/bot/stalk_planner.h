#pragma once
// The way to a soldier's back that no soldier sees: a search through space and time. The
// ground around the player and the victim is cut into 1 m cells and the next seconds into
// 1 s layers; a walking soldier moves at most one cell (a diagonal one too) a layer or stands.
// A cell is closed at a layer when a soldier's forecast cone (PatrolForecast: his loop walked
// by his follower's rules; the cone also where he looked half a second and a second before,
// for what the forecast gets wrong) covers it, or a soldier stands on it. The search finds the
// earliest layer at which a cell right behind the victim is reached that stays unwatched while
// the takedown holds the player there, where the body is then out of every other soldier's
// sight; without one, the safe walk that ends nearest to it (waiting where nothing looks,
// until the victim turns his back).
//
// A search is spread over frames: Begin takes the world as it stands and plans from a place
// and time a little ahead (where the last plan has the player by then), Continue goes on for
// a bounded amount of work (cells weighed, sight lines cast) and says when it has finished;
// the plan is then the cell to be in at each second from that time.
//
// Sight lines are not cast ahead: only full-height cover hides a standing soldier from a
// standing one, and cover that hides the player now may not from where a soldier then stands.
#include <cstdint>
#include <vector>

#include "bot/takedown_skill.h"
#include "platform/core/math.h"

namespace tf {

struct BotWorld;
struct BotEnemy;
class PatrolForecast;
class SightBlockers;

inline constexpr int kStalkLayers = 24;  // seconds a stalk plans ahead

// A stalk's walk: where to be at each second from its start.
struct StalkPlan {
    bool found = false;            // a safe way to his back within kLayers
    bool any = false;              // some safe cell to be in (else: stand, all is watched)
    int layers = 0;                // seconds the way covers
    Vec3 cells[kStalkLayers + 1];  // where to be at each second from the search's start (0: start)
};

class StalkPlanner {
public:
    static constexpr float kCell = 1;   // metres
    static constexpr float kLayer = 1;  // seconds
    static constexpr int kLayers = kStalkLayers;
    static constexpr int kHold = 4;      // seconds a takedown holds the player where it began
    static constexpr int kMaxSide = 48;  // cells across the window, at most
    static constexpr int kMaxEnemies = 16;
    static constexpr float kBehind = 1.4f;   // without a goal in time: near this far behind him
    static constexpr float kReach = 2.2f;    // the goal: behind him, this near (the button shows)
    static constexpr float kBodyWatch = 40;  // seconds a body must stay out of sight (a round)
    static constexpr int kHalves = 2 * static_cast<int>(kBodyWatch) + 2;  // poses kept

    using Plan = StalkPlan;

    StalkPlanner();
    // As new (no search, no plan), keeping its stores.
    void Reset();

    // Where the search's sight lines and steps are looked up instead of cast (null: cast each).
    void SetBlockers(SightBlockers* blockers) { blockers_ = blockers; }

    // A new search from the world as it stands (the forecast is read here only), for a walk
    // from `start` beginning `lead` seconds from now: the search takes frames, and the player
    // meanwhile walks the last plan to where this one starts.
    void Begin(const BotWorld& w, const BotEnemy& victim, const PatrolForecast& forecast,
               const Vec3& start, float lead);
    // Goes on for about `budget` units of work (a cell weighed is one, a sight line two).
    // True when the search has finished: plan() then holds its result (until then, the last
    // search's).
    bool Continue(int budget);
    bool busy() const { return busy_; }
    const Plan& plan() const { return plan_; }

    // The whole search at once: `direction` the flat way to walk now (zero: stand), `eta` the
    // seconds to the goal (kLayers + 1 when no layer reaches it). False when every cell around
    // is watched.
    bool Search(const BotWorld& w, const BotEnemy& victim, const PatrolForecast& forecast,
                Vec3& direction, float& eta);

    // How many of the next kLayers seconds some other soldier sees `spot` (his cone covers it
    // and no full-height cover stands between: a body left there is then found).
    static int Exposure(const BotWorld& w, const BotEnemy& victim, const PatrolForecast& forecast,
                        const Vec3& spot, SightBlockers* blockers = nullptr);
    // Whether a player at `at` stands where the takedown button shows for a soldier in pose
    // `p`: near, and behind his back within a narrow angle (a side is no back).
    static bool AtBack(const TakedownSkill::Pose& p, const Vec3& at);

private:
    struct Cone {
        float range2 = 0;  // its reach, squared
        float cosHalf = 1;
    };
    struct Sight {
        Cone whole;    // as the soldier sees (with the bot's margin)
        Cone trimmed;  // for the walk: the search already widens it in time
    };
    // Whether `at` is in the cone of a soldier in pose `p` (his forward flat and of length 1).
    static bool InSight(const TakedownSkill::Pose& p, const Vec3& at, const Cone& cone);
    // Whether a soldier at `from` sees a player at or about `at` (a few sight lines).
    bool SeenNear(const Vec3& from, const Vec3& at) const;
    // Whether soldier `enemy` in his pose at `half` has a sight line to the cell (kept).
    bool SightFrom(int half, int enemy, int cell);
    bool Closed(int layer, int cell);
    // Whether a soldier but `skip` sees the cell's centre about that layer, or stands on it.
    bool Watched(int layer, int cell, int skip);
    bool Walkable(int cell);
    // Whether the step from `from` to its neighbour `to` (dx, dz) is free of walls.
    bool Step(int from, int to, int dx, int dz);
    // Whether a walk from `from` to its neighbour `to` (direction 0..7) meets no wall; looked
    // along when `look` or either cell is at the ground's edge.
    bool Passable(int from, int to, int direction, bool look);
    // Whether no soldier but the victim watches the cell in the kHold layers after `layer`.
    bool Unwatched(int layer, int cell);
    Vec3 Centre(int cell) const;
    // Whether another soldier's cone takes in the victim's body left where he is at `layer`.
    bool BodyFound(int layer);
    const TakedownSkill::Pose& PoseAt(int half, int enemy) const {
        return poses_[static_cast<std::size_t>(half * kMaxEnemies + enemy)];
    }
    void Finish();
    // Clears what the search writes at `layer` before it starts there.
    void ClearLayer(int layer);

    SightBlockers* blockers_ = nullptr;
    int side_x_ = 0, side_z_ = 0, cells_ = 0;
    Vec3 origin_{0};
    int enemies_ = 0, victim_ = -1;
    // Forecast poses at each half layer (index 2k is layer k), for the soldiers alive.
    std::vector<TakedownSkill::Pose> poses_;
    Sight sight_[kMaxEnemies];
    static constexpr int kSightHalves = 2 * (kLayers + kHold) + 2;  // halves Watched weighs
    bool still_[kMaxEnemies] = {};           // a soldier who stands the whole search (posted)
    std::vector<std::uint16_t> sightCache_;  // per half, soldier, cell: stamp << 1 | seen
    std::uint16_t stamp_ = 0;                // this search's mark in the store
    std::vector<std::uint8_t> closed_;       // per layer and cell: 0 unknown, 1 open, 2 closed
    std::vector<std::uint8_t> walkable_;     // 0 unknown, 1 on the ground, 3 at its edge, 2 off
    std::vector<std::uint8_t> edgeKnown_, edgeBlocked_;  // per cell, a bit per direction
    std::vector<std::int16_t> parent_;  // per layer and cell: the cell a layer before, -1 none
    std::int8_t bodyFound_[kLayers + 1] = {};  // per layer: 0 unknown, 1 safe, 2 found
    // The search in progress.
    bool busy_ = false;
    int layer_ = 1, cell_ = 0, lastLayer_ = 0, goalLayer_ = -1, goalCell_ = -1;
    bool anyThisLayer_ = false;
    long work_ = 0;
    Vec3 start_{0};
    Plan plan_;
};

}  // namespace tf
