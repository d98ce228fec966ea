#include "core/setting_ranges.h"

#include <cmath>

namespace tf::settings {

float Clamp(float v, float lo, float hi, float fallback) {
    if (!std::isfinite(v)) return fallback;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

namespace {
float Sensitivity(const PrefKey<float>& key, float lo, float hi, float fallback) {
    const float v = Read(key);
    return v == 0 ? fallback : Clamp(v, lo, hi, fallback);
}
}  // namespace

float Aim() { return Sensitivity(pref::kAim, kAimMin, kAimMax, kAimDefault); }
float Cam() { return Sensitivity(pref::kCam, kCamMin, kCamMax, kCamDefault); }

int Difficulty() {
    return Clamp(Read(pref::kDifficultyLevel), pref::kDifficultyEasy, pref::kDifficultyHard);
}

}  // namespace tf::settings
