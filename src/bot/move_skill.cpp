/*
 * Turns a goal into a stick push for each frame. Go records the goal, Step follows planned corners
 * toward it, and StickToward converts the chosen direction into view-relative axes. Step expects a
 * call every frame, since replanning, headway and sidesteps all run on its dt. Distances ignore
 * height.
 */
#include "bot/move_skill.h"

#include <cmath>

#include "bot/bot_perception.h"
#include "bot/bot_random.h"
#include "platform/nav/nav_mesh.h"

namespace tf {
namespace {

constexpr float kReplanSeconds = 0.75f;
constexpr float kCornerReached = 0.6f;
constexpr float kHeadway = 0.25f;  // metres closer to the goal that count as progress
constexpr float kStuckBeforeSidestep = 1.2f;
constexpr float kSidestepSeconds = 0.6f;

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

// With the view along +z, right is +x, so direction (3,0,0) gives (1,0): length is dropped, and
// near-zero input gives no push.
Vec2 MoveSkill::StickToward(const Vec3& direction, const Vec3& viewForward) {
    Vec3 f = Flat(viewForward);
    const float fl = glm::length(f);
    Vec3 d = Flat(direction);
    const float dl = glm::length(d);
    if (fl < 1e-4f || dl < 1e-4f) return Vec2(0);
    f /= fl;
    d /= dl;
    const Vec3 right(f.z, 0, -f.x);
    return Vec2(glm::dot(d, right), glm::dot(d, f));
}

void MoveSkill::Go(const Vec3& goal, float arriveRadius) {
    radius_ = arriveRadius;
    if (active_ && glm::distance(Flat(goal), Flat(goal_)) < 0.5f) return;
    const bool fresh = !active_;
    active_ = true;
    arrived_ = false;
    goal_ = goal;
    // Shifts of 0.5 to 2 m since the last plan keep the path and headway record until the periodic
    // replan, so a moving goal doesn't replan every frame.
    const bool moved = glm::distance(Flat(goal), Flat(planned_)) > 2;
    if (fresh || moved) sincePlan_ = 1e9f;
    if (fresh || moved) {
        best_ = 1e9f;
        stuckFor_ = 0;
    }
}

void MoveSkill::Stop() {
    active_ = false;
    arrived_ = false;
    unreachable_ = false;
    corners_.clear();
    stuckFor_ = 0;
    best_ = 1e9f;
}

void MoveSkill::Plan(const BotWorld& w) {
    sincePlan_ = 0;
    planned_ = goal_;
    next_ = 0;
    corners_.clear();
    NavMesh* mesh = NavMesh::Active();
    unreachable_ = false;
    // A failed search may still leave corners; that partial path is walked and flagged
    // unreachable.
    if (!mesh || !mesh->ready() || !mesh->FindPath(w.playerPosition, goal_, corners_)) {
        // Off the mesh or cut off: head straight for it and let headway decide.
        unreachable_ = !corners_.empty();
        if (corners_.empty()) corners_.push_back(goal_);
    }
}

Vec2 MoveSkill::Step(const BotWorld& w, float dt) {
    if (!active_) return Vec2(0);
    const float toGoal = glm::distance(Flat(w.playerPosition), Flat(goal_));
    // The goal stays active, so drifting out of the radius resumes walking.
    if (toGoal < radius_) {
        arrived_ = true;
        stuckFor_ = 0;
        return Vec2(0);
    }
    arrived_ = false;
    sincePlan_ += dt;
    if (sincePlan_ > kReplanSeconds) Plan(w);
    // Headway: the best distance so far must keep shrinking.
    if (toGoal < best_ - kHeadway) {
        best_ = toGoal;
        stuckFor_ = 0;
    } else {
        stuckFor_ += dt;
    }
    if (sidestep_ > 0) {
        sidestep_ -= dt;
        heading_ = sideDir_;
        return StickToward(sideDir_, w.viewForward);
    }
    // The remainder test passes for one frame as stuckFor_ crosses 2, 4, 6 s; the threshold
    // excludes the frames just after zero.
    if (stuckFor_ > kStuckBeforeSidestep && std::fmod(stuckFor_, 2.0f) < dt) {
        // Step aside (a post, a comrade, a corner of a cover) and plan again.
        const Vec3 f = Flat(heading_);
        const float side = random_.Range(0, 1) < 0.5f ? -1.0f : 1.0f;
        // Sideways and half a step back: heading (0,0,1) with side 1 gives (1,0,-0.5).
        sideDir_ = Vec3(f.z * side, 0, -f.x * side) - f * 0.5f;
        sidestep_ = kSidestepSeconds;
        sincePlan_ = 1e9f;
    }
    while (next_ < corners_.size() &&
           glm::distance(Flat(corners_[next_]), Flat(w.playerPosition)) < kCornerReached &&
           next_ + 1 < corners_.size())
        ++next_;
    // The loop stops at the last corner; passing that too makes goal_ itself the target.
    if (next_ < corners_.size() &&
        glm::distance(Flat(corners_[next_]), Flat(w.playerPosition)) < kCornerReached)
        ++next_;
    const Vec3 target = next_ < corners_.size() ? corners_[next_] : goal_;
    const Vec3 d = Flat(target - w.playerPosition);
    if (glm::length(d) > 1e-3f) heading_ = glm::normalize(d);
    return StickToward(heading_, w.viewForward);
}

}  // namespace tf
