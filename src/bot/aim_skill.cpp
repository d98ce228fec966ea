#include "bot/aim_skill.h"

#include <algorithm>
#include <cmath>

#include "bot/bot_perception.h"

namespace tf {
namespace {

constexpr float kRadToDeg = 57.2957795f;
// Degrees a second of turn per degree of error: the view closes most of a gap in a quarter of
// a second, slowing as it arrives (the rig smooths the pad's output over 0.1 s on top).
constexpr float kTurnGain = 7;
// Below this the view is on the aim point and the error starts to settle.
constexpr float kOnTargetDegrees = 3;

}  // namespace

float AimSkill::Yaw(const Vec3& d) { return std::atan2(d.x, d.z) * kRadToDeg; }

float AimSkill::Pitch(const Vec3& d) {
    const float l = glm::length(d);
    return l > 1e-6f ? std::asin(std::clamp(d.y / l, -1.0f, 1.0f)) * kRadToDeg : 0;
}

float AimSkill::WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

float AimSkill::AngleTo(const BotWorld& w, const Vec3& point) {
    const Vec3 d = point - w.viewPosition;
    const float l = glm::length(d), f = glm::length(w.viewForward);
    if (l < 1e-4f || f < 1e-4f) return 180;
    return std::acos(std::clamp(glm::dot(d / l, w.viewForward / f), -1.0f, 1.0f)) * kRadToDeg;
}

void AimSkill::Track(const void* key, const Vec3& point, float scale) {
    point_ = point;
    scale_ = scale;
    if (mode_ == Mode::Track && key == key_) return;
    mode_ = Mode::Track;
    key_ = key;
    sinceNew_ = onTarget_ = 0;
    reacted_ = false;
    // A fresh error around the target: a point in a disc of the profile's radius.
    const float r = profile_.aimErrorDegrees * std::sqrt(random_.Range(0, 1));
    const float a = random_.Range(0, 6.2831853f);
    offsetYaw_ = r * std::cos(a);
    offsetPitch_ = r * std::sin(a);
}

void AimSkill::Face(const Vec3& direction, float pitchDegrees) {
    if (mode_ != Mode::Face) key_ = nullptr;
    mode_ = Mode::Face;
    direction_ = direction;
    pitch_ = pitchDegrees;
}

Vec2 AimSkill::Step(const BotWorld& w, float dt, float turnSpeed) {
    if (mode_ == Mode::Rest || turnSpeed <= 0) {
        error_ = 180;
        return Vec2(0);
    }
    float wantYaw = 0, wantPitch = 0;
    if (mode_ == Mode::Track) {
        sinceNew_ += dt;
        if (sinceNew_ < profile_.reactionSeconds) {
            error_ = 180;
            return Vec2(0);
        }
        reacted_ = true;
        // The error shrinks to a quarter while the view stays on the target.
        const float settle = 0.25f + 0.75f * std::exp(-onTarget_ / profile_.settleSeconds);
        const Vec3 d = point_ - w.viewPosition;
        wantYaw = Yaw(d) + offsetYaw_ * settle * scale_;
        wantPitch = Pitch(d) + offsetPitch_ * settle * scale_;
    } else {
        wantYaw = Yaw(direction_);
        wantPitch = pitch_;
    }
    const float yawErr = WrapDegrees(wantYaw - Yaw(w.viewForward));
    const float pitchErr = wantPitch - Pitch(w.viewForward);
    error_ = std::sqrt(yawErr * yawErr + pitchErr * pitchErr);
    if (mode_ == Mode::Track && error_ < kOnTargetDegrees) onTarget_ += dt;
    const float maxStep = profile_.maxTurnDegrees * dt;
    const float k = std::min(1.0f, kTurnGain * dt);
    const float yawStep = std::clamp(yawErr * k, -maxStep, maxStep);
    const float pitchStep = std::clamp(pitchErr * k, -maxStep, maxStep);
    // Positive pad y tilts the view up.
    return Vec2(yawStep / turnSpeed, pitchStep / turnSpeed);
}

}  // namespace tf
