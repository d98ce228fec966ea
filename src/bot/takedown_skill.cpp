#include "bot/takedown_skill.h"

#include <cmath>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "bot/shoot_skill.h"
#include "bot/stalk_planner.h"
#include "enemies/path_follow.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace tf {
namespace {

constexpr float kTapGap = 0.4f;
constexpr float kEyeHeight = 1.5f;  // the soldiers look from here, level
// What blocks their sight: the default and cover layers.
constexpr LayerMask kSightBlockers{1u | (1u << 10)};
constexpr float kFaceVictim = 6;    // metres: the view turns to the victim (the button needs it)
constexpr float kReplan = 1.0f;     // seconds between searches
constexpr float kGiveUp = 8;        // seconds without a safe takedown before another victim
constexpr float kExposureCost = 4;  // metres a victim counts farther per second its body is seen

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

TakedownSkill::TakedownSkill() : planner_(std::make_unique<StalkPlanner>()) {}
TakedownSkill::~TakedownSkill() = default;

bool TakedownSkill::InCone(const Pose& p, const Vec3& at, float range, float halfAngle) {
    const Vec3 d = Flat(at - p.position);
    const float l = glm::length(d);
    if (l > range) return false;
    if (l < 1e-3f) return true;
    const Vec3 f = Flat(p.forward);
    const float fl = glm::length(f);
    if (fl < 1e-3f) return true;
    return glm::dot(d / l, f / fl) > std::cos(halfAngle * 0.017453293f);
}

bool TakedownSkill::InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle) {
    return InCone(Pose{e.position, e.forward}, at, range, halfAngle);
}

bool TakedownSkill::Sees(const BotEnemy& e, const Vec3& at) {
    if (!InCone(e, at, e.viewRange + kRangeMargin, e.viewHalfAngle + kConeMargin)) return false;
    return SightClear(e.position, at);
}

bool TakedownSkill::SightClear(const Vec3& from, const Vec3& at) {
    // As the soldiers look: level at eye height toward where the player stands.
    const Vec3 eye = from + Vec3(0, kEyeHeight, 0);
    const Vec3 d = Flat(at - from);
    const float l = glm::length(d);
    RaycastHit hit;
    return l < 1e-3f || !Physics::Raycast(eye, d / l, l, kSightBlockers, false, hit);
}

TakedownSkill::Pose TakedownSkill::Forecast(const BotEnemy& e, float seconds) {
    Pose p{e.position, Flat(e.forward), e.viewRange + kRangeMargin, e.viewHalfAngle + kConeMargin};
    const SceneObject* o = e.object.get();
    const PathFollow* patrol = o ? o->GetComponent<PathFollow>() : nullptr;
    if (!patrol || !patrol->isActiveAndEnabled() || !patrol->Movement || patrol->path.size() < 2)
        return p;
    int i = patrol->currentPoint;
    const int n = static_cast<int>(patrol->path.size());
    float left = seconds * patrol->speed;
    for (int guard = 0; guard < 2 * n && left > 0; ++guard) {
        if (i < 1 || i >= n) i = 1;
        const Transform* point = patrol->path[static_cast<std::size_t>(i)].get();
        if (!point) break;
        const Vec3 to = Flat(point->position() - p.position);
        const float l = glm::length(to);
        if (l > 1e-3f) p.forward = to / l;
        if (l - patrol->reachDist > left) {
            p.position += p.forward * left;
            break;
        }
        const float walked = std::max(0.0f, l - patrol->reachDist);
        p.position += p.forward * walked;
        left -= walked + 1e-3f;
        ++i;
    }
    return p;
}

bool TakedownSkill::Step(Scene& scene, const BotWorld& w, AimSkill& aim, MoveSkill& move,
                         ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt) {
    cooldown_ -= dt;
    shoot.WantFire(false);
    shoot.WantAim(false);
    if (w.takedownRunning) {
        wasRunning_ = true;
        move.Stop();
        stick = Vec2(0);
        aim.Rest();
        return true;
    }
    if (wasRunning_) {
        wasRunning_ = false;
        ++done_;
        victim_ = nullptr;
    }
    if (w.takedownButton && cooldown_ <= 0) {
        stick = Vec2(0);
        if (input.Tap(scene, "PlayerGroup/Hud/StealthKillButton")) cooldown_ = kTapGap;
        return true;
    }
    // The victim: the nearest soldier that knows nothing whose body no comrade will come to
    // see; the one chosen is kept while it stays unaware.
    const BotEnemy* victim = nullptr;
    for (const BotEnemy& e : w.enemies)
        if (e.alive && !e.aware && e.object.get() == victim_) victim = &e;
    if (victim && noGoal_ > kGiveUp) {
        // No safe takedown of this one in sight: another for a while.
        passed_ = victim_;
        victim = nullptr;
    }
    if (!victim) {
        noGoal_ = 0;
        float bestScore = 1e9f;
        for (const BotEnemy& e : w.enemies) {
            if (!e.alive || e.aware) continue;
            if (e.object.get() == passed_ && w.AliveEnemies() > 1) continue;
            const float score =
                e.distance +
                kExposureCost * static_cast<float>(StalkPlanner::Exposure(w, e, e.position));
            if (score < bestScore) {
                bestScore = score;
                victim = &e;
            }
        }
        replan_ = 0;
    }
    victim_ = victim ? static_cast<const void*>(victim->object.get()) : nullptr;
    if (!victim) return false;

    // The way to its back through the coming seconds, searched a few times a second.
    replan_ -= dt;
    if (replan_ <= 0) {
        replan_ = kReplan;
        float eta = 0;
        planned_ = planner_->Plan(w, *victim, way_, eta);
        noGoal_ = eta > StalkPlanner::kLayers ? noGoal_ + kReplan : 0;
    }
    const Vec3 best = planned_ ? way_ : Vec3(0);
    stick = glm::length(best) > 0.1f ? MoveSkill::StickToward(best, w.viewForward) : Vec2(0);
    move.Stop();
    if (victim->distance < kFaceVictim)
        aim.Face(victim->position - w.playerPosition, -10);
    else if (glm::length(best) > 0.1f)
        aim.Face(best);
    return true;
}

}  // namespace tf
