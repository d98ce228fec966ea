#include "player/look_pad_game_rules.h"

#include "core/preference_keys.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/touch_look_pad.h"

namespace tf {

void LookPadGameRules::Install() {
    TouchLookPad::SetRules({&LookPadGameRules::OnDrag, &LookPadGameRules::AfterRelease});
}

namespace {
// 0 is what a fresh store reads, and what the sensitivity screen replaces with its defaults
// when it first opens; a gameplay scene started before that screen ever ran still turns.
float Sensitivity(const PrefKey<float>& key, float fallback) {
    const float v = Read(key);
    return v == 0 ? fallback : v;
}
}  // namespace

float LookPadGameRules::OnDrag(const TouchLookPad& pad, int /*axis*/, float pixels) {
    if (!TouchLookPad::aiming) return pixels * Sensitivity(pref::kCam, kDefaultCam) * kCamFactor;
    const float dt = Time::smoothDeltaTime();
    if (pad.object().name() == kMainPadName)
        return pixels * dt * Sensitivity(pref::kAim, kDefaultAim);
    return pixels * dt * Read(pref::kSniperSliderValue) / kScopeDivisor;
}

float LookPadGameRules::AfterRelease(const TouchLookPad& pad, int /*axis*/, float value, float dt) {
    if (!pad.inertia) return 0;
    return Lerp(value, 0, pad.friction * dt) / kReleaseDivisor;
}

}  // namespace tf
