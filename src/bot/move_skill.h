#pragma once
// Walking to a place on the navigation mesh: a path of corners planned on the mesh, followed
// by pushing the movement stick toward the next corner relative to the view (as the stick
// moves the soldier relative to the camera). Re-plans when the goal moves or every so often,
// and notices when the soldier makes no headway (stuck) to step aside and try again.
#include <vector>

#include "platform/core/math.h"

namespace tf {

struct BotWorld;
class BotRandom;

class MoveSkill {
public:
    explicit MoveSkill(BotRandom& random) : random_(random) { corners_.reserve(64); }

    void Go(const Vec3& goal, float arriveRadius = 1.2f);
    void Stop();
    bool active() const { return active_; }
    bool arrived() const { return arrived_; }
    // Seconds without headway toward the goal while trying to move.
    float stuckSeconds() const { return stuckFor_; }
    // The goal cannot be reached on the mesh (the path ends short of it).
    bool unreachable() const { return unreachable_; }

    // The stick for this frame (x right, y forward, relative to the view), and the flat
    // direction the soldier is walking in (for the view to follow).
    Vec2 Step(const BotWorld& world, float dt);
    const Vec3& heading() const { return heading_; }

    // The stick pushing the body along a flat world direction, seen from the view.
    static Vec2 StickToward(const Vec3& direction, const Vec3& viewForward);

private:
    void Plan(const BotWorld& world);
    BotRandom& random_;
    bool active_ = false, arrived_ = false, unreachable_ = false;
    Vec3 goal_{0}, planned_{0}, heading_{0, 0, 1};
    float radius_ = 1.2f;
    std::vector<Vec3> corners_;
    std::size_t next_ = 0;
    float sincePlan_ = 1e9f;
    float best_ = 1e9f, stuckFor_ = 0;
    float sidestep_ = 0;
    Vec3 sideDir_{0};
};

}  // namespace tf
