#include "bot/takedown_skill.h"

#include <cmath>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "bot/shoot_skill.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace tf {
namespace {

constexpr float kTapGap = 0.4f;
constexpr float kEyeHeight = 1.5f;                    // the soldiers look from here
constexpr LayerMask kSightBlockers{1u | (1u << 10)};  // what blocks their sight: Default, Cover
constexpr float kPatrolPenalty = 12;  // metres a walking soldier counts farther than one posted
constexpr float kStepAhead = 1.2f;    // the next metre of the walk must be unseen too
constexpr float kTurnedBack = -0.2f;  // the victim's facing away from the player at least this
constexpr float kKeepOff = 14;        // nearer than this only behind a turned back
constexpr float kCornerAhead = 3;     // a patrol this near its way point is about to turn

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

bool TakedownSkill::InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle) {
    const Vec3 d = Flat(at - e.position);
    const float l = glm::length(d);
    if (l > range) return false;
    if (l < 1e-3f) return true;
    const Vec3 f = Flat(e.forward);
    const float fl = glm::length(f);
    if (fl < 1e-3f) return true;
    return glm::dot(d / l, f / fl) > std::cos(halfAngle * 0.017453293f);
}

namespace {
bool LineFrom(const Vec3& from, const Vec3& at) {
    const Vec3 eye = from + Vec3(0, kEyeHeight, 0);
    const Vec3 d = at + Vec3(0, 1, 0) - eye;
    const float l = glm::length(d);
    RaycastHit hit;
    return l < 1e-3f || !Physics::Raycast(eye, d / l, l, kSightBlockers, false, hit);
}
}  // namespace

bool TakedownSkill::WillSee(const BotEnemy& e, const Vec3& at) {
    if (Sees(e, at)) return true;
    if (!e.patrolling || glm::distance(Flat(e.position), Flat(e.corner)) > kCornerAhead)
        return false;
    BotEnemy turned = e;
    turned.position = e.corner;
    turned.forward = e.afterCorner;
    return InCone(turned, at, kViewRange, kConeHalfAngle) && LineFrom(e.corner, at);
}

bool TakedownSkill::Sees(const BotEnemy& e, const Vec3& at) {
    if (!InCone(e, at, kViewRange, kConeHalfAngle)) return false;
    const Vec3 eye = e.position + Vec3(0, kEyeHeight, 0);
    const Vec3 d = at + Vec3(0, 1, 0) - eye;
    const float l = glm::length(d);
    RaycastHit hit;
    return l < 1e-3f || !Physics::Raycast(eye, d / l, l, kSightBlockers, false, hit);
}

const BotEnemy* TakedownSkill::Spotter(const BotWorld& w, const Vec3& at, bool ahead) const {
    for (const BotEnemy& e : w.enemies)
        if (e.alive && (ahead ? WillSee(e, at) : Sees(e, at))) return &e;
    return nullptr;
}

bool TakedownSkill::Step(Scene& scene, const BotWorld& w, AimSkill& aim, MoveSkill& move,
                         ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt) {
    cooldown_ -= dt;
    shoot.WantFire(false);
    if (w.takedownRunning) {
        wasRunning_ = true;
        move.Stop();
        stick = Vec2(0);
        aim.Rest();
        shoot.WantAim(false);
        return true;
    }
    if (wasRunning_) {
        wasRunning_ = false;
        ++done_;
        victim_ = nullptr;
    }
    if (w.takedownButton && cooldown_ <= 0) {
        stick = Vec2(0);
        shoot.WantAim(false);
        if (input.Tap(scene, "PlayerGroup/Hud/StealthKillButton")) cooldown_ = kTapGap;
        return true;
    }
    // The victim: the nearest soldier that knows nothing, standing ones first (a posted
    // soldier keeps his back turned; a patrol walks as fast as the player walks). Keep the one
    // chosen while it stays unaware.
    const BotEnemy* victim = nullptr;
    for (const BotEnemy& e : w.enemies)
        if (e.alive && !e.aware && e.object.get() == victim_) victim = &e;
    if (!victim) {
        float best = 1e9f;
        for (const BotEnemy& e : w.enemies) {
            if (!e.alive || e.aware) continue;
            const float score = e.distance + (e.speed > 0.3f ? kPatrolPenalty : 0) * 0;
            if (score < best) {
                best = score;
                victim = &e;
            }
        }
    }
    victim_ = victim ? static_cast<const void*>(victim->object.get()) : nullptr;
    if (!victim) return false;
    shoot.WantAim(false);

    // About to be seen where the player stands (a patrol nearing its corner): step out of
    // that cone, sideways and away, before it turns.
    if (const BotEnemy* spotter = Spotter(w, w.playerPosition, true)) {
        const bool turning = !Sees(*spotter, w.playerPosition);
        const Vec3 from = turning ? spotter->corner : spotter->position;
        const Vec3 axis = turning ? spotter->afterCorner : Flat(spotter->forward);
        const Vec3 away = Flat(w.playerPosition - from);
        Vec3 side(axis.z, 0, -axis.x);
        if (glm::dot(side, away) < 0) side = -side;
        stick = MoveSkill::StickToward(side, w.viewForward);
        aim.Face(side);
        move.Stop();
        return true;
    }
    // Stalk to the spot behind it, a step at a time, and only where nobody looks.
    const Vec3 back = Flat(victim->forward);
    const Vec3 behind =
        victim->position - (glm::length(back) > 1e-3f ? glm::normalize(back) : Vec3(0, 0, 1)) *
                               (victim->distance > kStalk ? kStalk : kBehind);
    move.Go(behind, 0.4f);
    stick = move.Step(w, dt);
    const Vec3 ahead = w.playerPosition + move.heading() * kStepAhead;
    if (Spotter(w, ahead, true)) stick = Vec2(0);  // wait for the cone to turn away
    // Close in only on a turned back: while the victim faces this way, keep the distance.
    const Vec3 toPlayer = Flat(w.playerPosition - victim->position);
    const float facing = glm::length(toPlayer) > 1e-3f && glm::length(back) > 1e-3f
                             ? glm::dot(glm::normalize(toPlayer), glm::normalize(back))
                             : -1;
    if (facing > kTurnedBack && victim->distance < kKeepOff) stick = Vec2(0);
    if (victim->distance < 4)
        aim.Face(victim->position - w.playerPosition, -10);
    else
        aim.Face(move.heading());
    return true;
}

}  // namespace tf
