#pragma once
// The settings as their readers see them: every stored value is clamped to its range when
// read, so a damaged or hand-edited store (a sensitivity of NaN, a difficulty of 7) shows and
// plays as the nearest valid value and never reaches a reader out of range.
#include <array>
#include <string_view>

#include "core/preference_keys.h"
#include "platform/core/math.h"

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

// --- Controls and display ---------------------------------------------------------------------
inline constexpr float kDeadZoneMin = 0.0f, kDeadZoneMax = 0.95f, kDeadZoneDefault = 0.2f;
inline constexpr float kUiScaleMin = 0.75f, kUiScaleMax = 1.2f, kUiScaleDefault = 1.0f;
// The frame caps the page offers, in the order its button steps through them (0: none).
inline constexpr std::array<int, 4> kFpsCaps{0, 30, 60, 120};
inline constexpr int kFpsCapMax = 240;

struct CrosshairColour {
    std::string_view name;
    Color color;
};
inline constexpr std::array<CrosshairColour, 6> kCrosshairColours{{
    {"White", {1, 1, 1, 1}},
    {"Green", {0.35f, 1, 0.35f, 1}},
    {"Red", {1, 0.3f, 0.25f, 1}},
    {"Yellow", {1, 0.9f, 0.2f, 1}},
    {"Cyan", {0.3f, 0.95f, 1, 1}},
    {"Magenta", {1, 0.35f, 0.95f, 1}},
}};

bool InvertY();
float StickDeadZone();
float UiScale();
// An index into kCrosshairColours.
int CrosshairColourIndex();
Color CrosshairColor();
bool Subtitles();
// 0 (no cap) or 30..kFpsCapMax: a stored 1..29 reads as 30, a negative one as no cap.
int FpsCap();
bool Vsync();
bool Fullscreen();

}  // namespace tf::settings
