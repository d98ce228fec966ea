#pragma once
// The game's rules for every touch look pad (installed with TouchLookPad::SetRules):
//   not aiming                  value = pixels × "Cam" × 0.25
//   aiming, the main pad        value = pixels × smoothed frame time × "Aim"
//   aiming, the scope's pad     value = pixels × smoothed frame time × "SniperSliderValue" / 50
//                               (a wider scope view turns faster)
//   after release, inertia on   value eased toward 0 by friction × frame time, then ÷ 1000,
//                               so it is gone the next frame; inertia off: 0 at once.
// The pad itself zeroes a finger that rests longer than its staleFrames (2 rendered frames).
// Preferences are read at every event; "Cam" or "Aim" at 0 (never set: the sensitivity screen
// has not run yet) read as that screen's defaults, 0.5 and 1. The main pad is the one whose object
// is named "Touchpad"; any other name is a scope pad. Aiming is the pads' shared
// TouchLookPad::aiming.
//
// Where they are installed: by RegisterControlTypes() (app start) and again whenever a
// ButtonController or PlatformController is created, because the process-statics reset used
// between tests drops every pad rule. A gameplay screen always has both components.
#include <string_view>

namespace tf {

class TouchLookPad;

class LookPadGameRules {
public:
    static constexpr std::string_view kMainPadName = "Touchpad";
    static constexpr float kCamFactor = 0.25f;
    static constexpr float kScopeDivisor = 50;
    static constexpr float kReleaseDivisor = 1000;
    static constexpr float kDefaultCam = 0.5f;
    static constexpr float kDefaultAim = 1;

    // Makes these the rules of every pad. Idempotent.
    static void Install();

    // The value of a drag of `pixels` (screen pixels since the previous event) along `axis`.
    static float OnDrag(const TouchLookPad& pad, int axis, float pixels);
    // One frame of `dt` seconds after release, from `value`.
    static float AfterRelease(const TouchLookPad& pad, int axis, float value, float dt);
};

}  // namespace tf
