#include "bot/takedown_skill.h"

#include <cmath>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "bot/shoot_skill.h"
#include "enemies/path_follow.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace tf {
namespace {

constexpr float kTapGap = 0.4f;
constexpr float kEyeHeight = 1.5f;  // the soldiers look from here, level
// What blocks their sight: the default and cover layers.
constexpr LayerMask kSightBlockers{1u | (1u << 10)};
constexpr float kStep = 0.5f;  // seconds between the look-ahead's checks
// The moves tried, in degrees off the way to the victim (the first: standing still).
constexpr float kMoveAngles[] = {0, 0, 45, -45, 90, -90, 135, -135, 180};
constexpr int kMoves = sizeof(kMoveAngles) / sizeof(kMoveAngles[0]);
constexpr float kCrowd = 1.5f;  // never walk into a soldier nearer than this

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

Vec3 Unit(const Vec3& v, const Vec3& fallback) {
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : fallback;
}

}  // namespace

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
    // As the soldiers look: level at eye height toward where the player stands.
    const Vec3 eye = e.position + Vec3(0, kEyeHeight, 0);
    const Vec3 d = Flat(at - e.position);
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

bool TakedownSkill::SafeWalk(const BotWorld& w, const Vec3& from, const Vec3& direction,
                             const Vec3& goal, float& score) {
    Vec3 at = from;
    for (float t = 0; t <= kLookAhead + 1e-3f; t += kStep) {
        at = from + direction * (kWalkSpeed * t);
        for (const BotEnemy& e : w.enemies) {
            if (!e.alive) continue;
            if (t == 0) {
                if (Sees(e, at + direction * 0.6f)) return false;
                continue;
            }
            const Pose p = Forecast(e, t);
            // Ahead, the sight line is not cast: cover that hides the player now may not then.
            if (InCone(p, at, p.range, p.halfAngle)) return false;
            if (glm::length(direction) > 0.1f &&
                glm::distance(Flat(p.position), Flat(at)) < kCrowd &&
                glm::distance(Flat(p.position), Flat(goal)) > 2)
                return false;
        }
    }
    score = glm::distance(Flat(at), Flat(goal));
    return true;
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
    // The victim: the nearest soldier that knows nothing; the one chosen is kept while it
    // stays unaware.
    const BotEnemy* victim = nullptr;
    for (const BotEnemy& e : w.enemies)
        if (e.alive && !e.aware && e.object.get() == victim_) victim = &e;
    if (!victim)
        for (const BotEnemy& e : w.enemies)
            if (e.alive && !e.aware && (!victim || e.distance < victim->distance)) victim = &e;
    victim_ = victim ? static_cast<const void*>(victim->object.get()) : nullptr;
    if (!victim) return false;

    // The spot behind it a moment from now, and the way there on the mesh.
    const Pose soon = Forecast(*victim, 1);
    const Vec3 back = soon.position - Unit(Flat(soon.forward), Vec3(0, 0, 1)) * kBehind;
    move.Go(back, 0.3f);
    const Vec2 pathStick = move.Step(w, dt);
    const Vec3 way =
        Unit(glm::length(pathStick) > 0.1f ? Flat(move.heading()) : Flat(back - w.playerPosition),
             Vec3(0, 0, 1));
    Vec3 best(0);
    float bestScore = 1e9f;
    bool found = false;
    for (int k = 0; k < kMoves; ++k) {
        Vec3 d(0);
        if (k > 0) {
            const float a = kMoveAngles[k] * 0.017453293f;
            d = way * std::cos(a) + Vec3(way.z, 0, -way.x) * std::sin(a);
        }
        float score = 0;
        if (!SafeWalk(w, w.playerPosition, d, back, score)) continue;
        if (k == 1) score -= 0.5f;  // the mesh's way, when it is as good: it goes round walls
        if (!found || score < bestScore) {
            found = true;
            bestScore = score;
            best = d;
        }
    }
    if (!found) {
        stick = Vec2(0);  // nothing is safe: keep still, the smallest sign
    } else if (glm::length(best) < 0.1f) {
        stick = Vec2(0);
    } else if (glm::dot(best, way) > 0.99f) {
        stick = pathStick;
    } else {
        stick = MoveSkill::StickToward(best, w.viewForward);
    }
    if (victim->distance < 4)
        aim.Face(victim->position - w.playerPosition, -10);
    else if (glm::length(stick) > 0.1f)
        aim.Face(glm::length(best) > 0.1f ? best : way);
    return true;
}

}  // namespace tf
