#pragma once
// The settings as their readers see them: every stored value is clamped to its range when
// read, so a damaged or hand-edited store (a sensitivity of NaN, a difficulty of 7) shows and
// plays as the nearest valid value and never reaches a reader out of range.
#include "core/preference_keys.h"

namespace tf::settings {

// The sensitivity sliders' ranges and the values a fresh store starts with.
inline constexpr float kAimMin = 0.1f, kAimMax = 3.0f, kAimDefault = 1.0f;
inline constexpr float kCamMin = 0.05f, kCamMax = 2.0f, kCamDefault = 0.5f;

// Clamps `v` to [lo, hi]; a value that is not a number reads as `fallback`.
float Clamp(float v, float lo, float hi, float fallback);
int Clamp(int v, int lo, int hi);

// "Aim" and "Cam": 0 (a store the sensitivity screen never saw) reads as the default.
float Aim();
float Cam();
// "DifficultyLevel" clamped to easy..hard.
int Difficulty();

}  // namespace tf::settings
