#pragma once
// The way to a soldier's back that no soldier sees: a search through space and time. The
// ground around the player and the victim is cut into 1 m cells and the next seconds into
// 1 s layers; a walking soldier moves at most one cell (a diagonal one too) a layer or stands.
// A cell is closed at a layer when a soldier's forecast cone (its loop walked on, posted ones
// still; the cone also where it looked half a second and a second before, for the turn it
// makes late at a corner) covers it, or a soldier stands on it. The search finds the earliest
// layer at which a cell behind the victim is reached that stays unwatched while the takedown
// holds the player there, where the body is then out of every other soldier's sight; without one,
// the safe walk that ends nearest to it (waiting where nothing looks, until the victim turns its
// back).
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

class StalkPlanner {
public:
    static constexpr float kCell = 1;    // metres
    static constexpr float kLayer = 1;   // seconds
    static constexpr int kLayers = 20;   // seconds planned ahead
    static constexpr int kHold = 4;      // seconds a takedown holds the player where it began
    static constexpr int kMaxSide = 48;  // cells across the window, at most
    static constexpr int kMaxEnemies = 16;
    static constexpr float kBehind = 1.4f;  // without a goal in time: near this far behind him
    static constexpr float kReach = 2.2f;   // the goal: behind him, this near (the button shows)

    StalkPlanner();

    // Plans from the player's place to the victim's back. `direction` is the flat way to walk
    // now (zero: stand still); `eta` the seconds to the goal (kLayers + 1 when no layer reaches
    // it). False when every cell around is watched: standing still is then all there is.
    bool Plan(const BotWorld& w, const BotEnemy& victim, Vec3& direction, float& eta);

    // How many of the next kLayers seconds some other soldier sees `spot` (his cone covers it
    // and no full-height cover stands between: a body left there is then found).
    static int Exposure(const BotWorld& w, const BotEnemy& victim, const Vec3& spot);

private:
    bool Closed(int layer, int cell);
    // Whether a soldier but `skip` sees the cell's centre about that layer, or stands on it.
    bool Watched(int layer, int cell, int skip) const;
    bool Walkable(int cell);
    // Whether no soldier but the victim watches the cell in the kHold layers after `layer`.
    bool Unwatched(int layer, int cell, int victim) const;
    Vec3 Centre(int cell) const;
    // Whether another soldier's cone takes in a body left at `spot` from `layer` on.
    bool BodyFound(int layer, const Vec3& spot, int victim) const;

    int side_x_ = 0, side_z_ = 0;
    Vec3 origin_{0};
    int enemies_ = 0;
    const BotEnemy* soldiers_[kMaxEnemies] = {};  // the ones alive, as the poses hold them
    // Forecast poses at each half layer (index 2k is layer k), for the soldiers alive.
    std::vector<TakedownSkill::Pose> poses_;
    std::vector<std::uint8_t> closed_;  // per layer and cell: 0 unknown, 1 open, 2 closed
    std::vector<std::uint8_t> walkable_;
    std::vector<std::int16_t> parent_;  // per layer and cell: the cell a layer before, -1 none
};

}  // namespace tf
