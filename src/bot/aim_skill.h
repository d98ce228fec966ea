#pragma once
// Turning the view onto a point the way a thumb on the look pad does: nothing for a reaction
// time after a new target shows, then a turn of limited speed that eases in, aimed at a point
// off the target by an error that shrinks while the bot stays on it. Writes the look pad's
// virtual axes only.
#include "bot/bot_profile.h"
#include "bot/bot_random.h"
#include "platform/core/math.h"

namespace tf {

struct BotWorld;

class AimSkill {
public:
    AimSkill(const BotProfile& profile, BotRandom& random) : profile_(profile), random_(random) {}

    // Aim at `point` on the thing identified by `key` (a new key starts a new reaction and a
    // fresh error). `scale` multiplies the error (a magnified scope view steadies the thumb).
    void Track(const void* key, const Vec3& point, float scale = 1);
    // Turn the view to look along a flat direction (walking), without error or delay.
    void Face(const Vec3& direction, float pitchDegrees = 0);
    // No wish: the look pad rests.
    void Rest() { mode_ = Mode::Rest; }

    // This frame's look pad axes (the rig turns value × turnSpeed degrees a frame).
    Vec2 Step(const BotWorld& world, float dt, float turnSpeed);

    // The view points where the bot means to aim, within `degrees`.
    bool OnAim(float degrees) const { return mode_ == Mode::Track && reacted_ && error_ < degrees; }
    // Angle between the view and the aim point, degrees.
    float error() const { return error_; }
    const void* key() const { return key_; }

    // Degrees between the view's centre and `point`.
    static float AngleTo(const BotWorld& world, const Vec3& point);

    // Signed yaw and pitch (degrees) of a direction: yaw about +Y from +Z toward +X.
    static float Yaw(const Vec3& d);
    static float Pitch(const Vec3& d);
    static float WrapDegrees(float a);

private:
    enum class Mode { Rest, Track, Face } mode_ = Mode::Rest;
    const BotProfile& profile_;
    BotRandom& random_;
    const void* key_ = nullptr;
    Vec3 point_{0}, direction_{0, 0, 1};
    float pitch_ = 0;
    float sinceNew_ = 0, onTarget_ = 0;
    float offsetYaw_ = 0, offsetPitch_ = 0, scale_ = 1;
    bool reacted_ = false;
    float error_ = 180;
};

}  // namespace tf
