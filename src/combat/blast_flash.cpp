/*
 * Lights the whole scene for a moment by changing its ambient settings. Flash saves the current
 * ambient and applies the peak, OnFrame counts left_ down and applies a weaker mix, and Restore
 * puts the saved values back. The saved base is meaningful only while left_ is above zero.
 */
#include "combat/blast_flash.h"

#include "platform/core/time.h"
#include "platform/render/render_settings.h"

namespace tf {

void BlastFlash::Flash() {
    RenderSettings& rs = RenderSettings::Of(scene());
    if (left_ <= 0) {  // a flash on top of a flash keeps the original ambient
        baseColor_ = rs.ambientColor;
        baseIntensity_ = rs.ambientIntensity;
    }
    left_ = duration > 0 ? duration : 0.001f;
    Apply(1);
}

void BlastFlash::Apply(float k) {
    RenderSettings& rs = RenderSettings::Of(scene());
    // The tint stops at 60% of the way to color: a base red of 0.5 and a flash red of 1 peak at
    // 0.8.
    const float t = 0.6f * k;
    rs.ambientColor = {baseColor_.r + (color.r - baseColor_.r) * t,
                       baseColor_.g + (color.g - baseColor_.g) * t,
                       baseColor_.b + (color.b - baseColor_.b) * t, baseColor_.a};
    rs.ambientIntensity = baseIntensity_ + boost * k;
}

void BlastFlash::Restore() {
    RenderSettings& rs = RenderSettings::Of(scene());
    rs.ambientColor = baseColor_;
    rs.ambientIntensity = baseIntensity_;
    left_ = 0;
}

void BlastFlash::OnFrame() {
    if (left_ <= 0) return;
    left_ -= Time::deltaTime();
    if (left_ <= 0) {
        Restore();
        return;
    }
    const float k = left_ / (duration > 0 ? duration : 0.001f);
    // Squaring makes the light drop fast and then trail off: at half time k is 0.5, so a boost of
    // 1.6 adds only 0.4.
    Apply(k * k);
}

void BlastFlash::OnDisable() {
    // With no flash running, restoring would overwrite the scene's ambient with old or default
    // values.
    if (left_ > 0) Restore();
}

}  // namespace tf
