#include "bot/takedown_skill.h"

#include <cmath>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "platform/core/scene_object.h"

namespace tf {
namespace {

constexpr float kTapGap = 0.4f;
constexpr float kViewRange = 32;  // the soldiers see 30 m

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

bool TakedownSkill::Step(Scene& scene, const BotWorld& w, AimSkill& aim, MoveSkill& move,
                         BotInputWriter& input, Vec2& stick, float dt) {
    cooldown_ -= dt;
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
    // The victim: the nearest unaware soldier; keep the one chosen while it stays unaware.
    const BotEnemy* victim = nullptr;
    for (const BotEnemy& e : w.enemies)
        if (e.alive && !e.aware && e.object.get() == victim_) victim = &e;
    if (!victim) {
        for (const BotEnemy& e : w.enemies)
            if (e.alive && !e.aware && (!victim || e.distance < victim->distance)) victim = &e;
        victim_ = victim ? static_cast<const void*>(victim->object.get()) : nullptr;
    }
    if (!victim) return false;
    const Vec3 back = victim->position - Flat(victim->forward) * kBehind;
    // Keep out of every other soldier's cone on the way: wait while the next step would be seen.
    move.Go(back, 0.35f);
    stick = move.Step(w, dt);
    const Vec3 ahead = w.playerPosition + move.heading() * 1.5f;
    for (const BotEnemy& e : w.enemies) {
        if (!e.alive || &e == victim) continue;
        if (InCone(e, ahead, kViewRange, kConeHalfAngle) &&
            !InCone(e, w.playerPosition, kViewRange, kConeHalfAngle)) {
            stick = Vec2(0);  // it looks our way: hold until it turns
            break;
        }
    }
    if (victim->distance < 4)
        aim.Face(victim->position - w.playerPosition, -10);
    else
        aim.Face(move.heading());
    return true;
}

}  // namespace tf
