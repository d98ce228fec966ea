/*
 * Turns raw stored preferences into values that readers can use without checking them. Each getter
 * calls Read anew and keeps nothing itself. Numbers pass through Clamp, while switches are
 * compared with a single flag value.
 */
#include "core/setting_ranges.h"

#include <cmath>

namespace tf::settings {

float Clamp(float v, float lo, float hi, float fallback) {
    // NaN fails both comparisons below and would come out unchanged. Infinities also take the
    // fallback here, not the nearer bound.
    if (!std::isfinite(v)) return fallback;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

namespace {
float Sensitivity(const PrefKey<float>& key, float lo, float hi, float fallback) {
    const float v = Read(key);
    // Zero is tested before clamping, which would turn it into the minimum: an unset aim gives 1,
    // not 0.1.
    return v == 0 ? fallback : Clamp(v, lo, hi, fallback);
}
}  // namespace

float Aim() { return Sensitivity(pref::kAim, kAimMin, kAimMax, kAimDefault); }
float Cam() { return Sensitivity(pref::kCam, kCamMin, kCamMax, kCamDefault); }

int Difficulty() {
    return Clamp(Read(pref::kDifficultyLevel), pref::kDifficultyEasy, pref::kDifficultyHard);
}

bool InvertY() { return Read(pref::kInvertY) == pref::kFlagOn; }

float StickDeadZone() {
    return Clamp(Read(pref::kStickDeadZone), kDeadZoneMin, kDeadZoneMax, kDeadZoneDefault);
}

float UiScale() { return Clamp(Read(pref::kUiScale), kUiScaleMin, kUiScaleMax, kUiScaleDefault); }

int CrosshairColourIndex() {
    // The bound follows the table: with six colours a stored 9 gives 5, so CrosshairColor never
    // indexes past the end.
    return Clamp(Read(pref::kCrosshairColour), 0, static_cast<int>(kCrosshairColours.size()) - 1);
}

Color CrosshairColor() {
    return kCrosshairColours[static_cast<std::size_t>(CrosshairColourIndex())].color;
}

bool Subtitles() { return Read(pref::kSubtitles) == pref::kFlagOn; }

int FpsCap() {
    const int v = Read(pref::kFpsCap);
    // Values between the offered steps are kept: 45 stays 45, while 10 becomes 30 and 500 becomes
    // 240.
    return v <= 0 ? 0 : Clamp(v, kFpsCaps[1], kFpsCapMax);
}

// Any value but an explicit off keeps vsync on, the safe choice for a phone's battery.
bool Vsync() { return Read(pref::kVsync) != pref::kFlagOff; }
bool Fullscreen() { return Read(pref::kFullscreen) == pref::kFlagOn; }

}  // namespace tf::settings
