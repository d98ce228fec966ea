/*
 * Converts finger travel on a look pad into a turn value through two callbacks, one for drags and
 * one for the frames after release.
 */
#include "player/look_pad_game_rules.h"

#include "core/preference_keys.h"
#include "core/setting_ranges.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/touch_look_pad.h"

namespace tf {

void LookPadGameRules::Install() {
    TouchLookPad::SetRules({&LookPadGameRules::OnDrag, &LookPadGameRules::AfterRelease});
}

float LookPadGameRules::OnDrag(const TouchLookPad& pad, int /*axis*/, float pixels) {
    // No frame time here: 10 pixels at Cam 0.5 give 10 × 0.5 × 0.25 = 1.25.
    if (!TouchLookPad::aiming) return pixels * settings::Cam() * kCamFactor;
    const float dt = Time::smoothDeltaTime();
    if (pad.object().name() == kMainPadName) return pixels * dt * settings::Aim();
    return pixels * dt * Read(pref::kSniperSliderValue) / kScopeDivisor;
}

float LookPadGameRules::AfterRelease(const TouchLookPad& pad, int /*axis*/, float value, float dt) {
    if (!pad.inertia) return 0;
    // With friction × dt at 0.1, a value of 2 becomes 1.8 / 1000 = 0.0018.
    return Lerp(value, 0, pad.friction * dt) / kReleaseDivisor;
}

}  // namespace tf
