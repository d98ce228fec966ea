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
constexpr float kEyeHeight = 1.5f;  // the soldiers look from here
constexpr int kCoverLayer = 10;     // what blocks their sight
constexpr float kBelly = 1.0f;      // body shots only: a head shot leaves a body in sight
constexpr float kStepAhead = 1.2f;  // the next metre of the walk must be unseen too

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

bool TakedownSkill::Sees(const BotEnemy& e, const Vec3& at) {
    if (!InCone(e, at, kViewRange, kConeHalfAngle)) return false;
    const Vec3 eye = e.position + Vec3(0, kEyeHeight, 0);
    const Vec3 d = at + Vec3(0, 1, 0) - eye;
    const float l = glm::length(d);
    RaycastHit hit;
    return l < 1e-3f || !Physics::Raycast(eye, d / l, l, LayerMask::Only(kCoverLayer), false, hit);
}

const BotEnemy* TakedownSkill::Spotter(const BotWorld& w, const Vec3& at,
                                       const BotEnemy* except) const {
    for (const BotEnemy& e : w.enemies)
        if (e.alive && &e != except && Sees(e, at)) return &e;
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
    // Someone is about to see the player: he is the one to silence, now.
    const BotEnemy* victim = Spotter(w, w.playerPosition, nullptr);
    if (!victim) {
        for (const BotEnemy& e : w.enemies)
            if (e.alive && !e.aware && e.object.get() == victim_) victim = &e;
    }
    if (!victim) {
        for (const BotEnemy& e : w.enemies)
            if (e.alive && !e.aware && (!victim || e.distance < victim->distance)) victim = &e;
    }
    victim_ = victim ? static_cast<const void*>(victim->object.get()) : nullptr;
    if (!victim) return false;

    const Vec3 belly = victim->position + Vec3(0, kBelly, 0);
    const bool close = victim->distance < kShootRange;
    if (close && victim->visible) {
        // A burst into its body before it turns round.
        move.Stop();
        stick = Vec2(0);
        aim.Track(victim->object.get(), belly);
        shoot.WantAim(true);
        const float size = std::atan(0.25f / std::max(victim->distance, 1.0f)) * 57.29578f;
        shoot.WantFire(aim.OnAim(3) && AimSkill::AngleTo(w, belly) < std::max(0.3f, size));
        return true;
    }
    shoot.WantAim(false);
    // Stalk to the spot behind it, a step at a time, and only where nobody looks.
    const Vec3 behind =
        victim->position - glm::normalize(Flat(victim->forward) + Vec3(0, 0, 1e-6f)) * kStalk;
    move.Go(behind, 1.0f);
    stick = move.Step(w, dt);
    const Vec3 ahead = w.playerPosition + move.heading() * kStepAhead;
    if (Spotter(w, ahead, nullptr)) stick = Vec2(0);  // wait for the cone to turn away
    if (glm::length(stick) > 0.1f)
        aim.Face(move.heading());
    else
        aim.Track(victim->object.get(), belly);
    return true;
}

}  // namespace tf
