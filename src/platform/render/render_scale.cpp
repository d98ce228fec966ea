/*
 * Reads the 3D view's scale from console variables and, in dynamic mode, steps it up or down from
 * a smoothed frame time.
 */
#include "platform/render/render_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/core/console_vars.h"

namespace tf {

namespace {
constexpr const char* kScaleVar = "render.scale";
constexpr const char* kDynamicVar = "render.dynamicScale";
}  // namespace

RenderScaleSettings RenderScaleSettings::FromConsoleVars() {
    RenderScaleSettings s;
    ConsoleVars::Define(kScaleVar, s.scale, "3D view resolution as a fraction of the screen's");
    ConsoleVars::Define(kDynamicVar, 0, "1: the 3D view's resolution follows the frame time");
    float scale = ConsoleVars::Get(kScaleVar, s.scale);
    // A value that is not finite keeps the default.
    s.scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : s.scale;
    s.dynamic = ConsoleVars::On(kDynamicVar);
    // A fixed scale below the usual minimum lowers the minimum too: 0.3 gives a range starting at
    // 0.3, not 0.5.
    s.minScale = std::min(s.minScale, s.scale);
    return s;
}

RenderScaleController::RenderScaleController(const RenderScaleSettings& s)
    : settings_(s), scale_(std::clamp(s.scale, 0.25f, 1.0f)) {
    // The minimum is clamped first because it is the lower limit for the maximum.
    settings_.minScale = std::clamp(settings_.minScale, 0.25f, 1.0f);
    settings_.maxScale = std::clamp(settings_.maxScale, settings_.minScale, 1.0f);
}

float RenderScaleController::Update(float frameMs) {
    if (!settings_.dynamic || !std::isfinite(frameMs) || frameMs <= 0) return scale_;
    // A hitch (loading, a window drag) says nothing about the scene's cost: skip it.
    if (frameMs > settings_.targetMs * 4) return scale_;
    // The first sample is taken whole; later ones move the average a tenth of the way, so 16 ms
    // followed by a 26 ms frame gives 17.
    averageMs_ = averageMs_ <= 0 ? frameMs : averageMs_ + (frameMs - averageMs_) * 0.1f;
    sinceChange_ += frameMs * 0.001f;
    if (sinceChange_ < kSettleSeconds) return scale_;
    float next = scale_;
    // The gap between the thresholds stops the scale from swinging back and forth: with a 16.7 ms
    // target it drops above about 17.5 and climbs below about 12.5.
    if (averageMs_ > settings_.targetMs * 1.05f)
        next = scale_ - kStep;
    else if (averageMs_ < settings_.targetMs * 0.75f)
        next = scale_ + kStep;
    next = std::clamp(next, settings_.minScale, settings_.maxScale);
    if (next != scale_) {
        scale_ = next;
        sinceChange_ = 0;
        averageMs_ = 0;  // measure the new scale afresh
    }
    return scale_;
}

}  // namespace tf
