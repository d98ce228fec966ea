/*
 * Computes fog strength, converts fog modes to and from text, and carries a component's look into
 * its scene. SceneLighting::OnEnable copies its fields into the scene's RenderSettings, so edits
 * made to the component afterwards don't reach the scene by themselves. The Describe functions
 * bind content field names to members, and CodecTraits stores the mode by name.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"

namespace tf {

Material RenderSettings::DefaultSky() {
    Material m;
    m.shader = ShaderKind::Sky;
    m.color = {0.3f, 0.5f, 0.82f, 1};
    m.horizonColor = {0.8f, 0.86f, 0.92f, 1};
    m.groundColor = {0.45f, 0.43f, 0.4f, 1};
    return m;
}

RenderSettings& RenderSettings::Of(Scene& scene) { return scene.Extension<RenderSettings>(); }

float FogSettings::Amount(float d) const {
    if (!enabled) return 0;
    d = std::max(d, 0.0f);
    switch (mode) {
        case FogMode::Linear:
            // Start 20, end 300 and distance 160 give 140 / 280 = 0.5. When end is not beyond
            // start, the division is skipped and fog becomes a hard step at end.
            return end > start ? std::clamp((d - start) / (end - start), 0.0f, 1.0f)
                               : (d >= end ? 1.f : 0.f);
        case FogMode::Exponential:
            return 1 - std::exp(-density * d);
        case FogMode::ExponentialSquared:
            return 1 - std::exp(-(density * d) * (density * d));
    }
    return 0;
}

void FogSettings::Describe(TypeInfo<FogSettings>& t) {
    t.Field("enabled", &FogSettings::enabled)
        .Field("mode", &FogSettings::mode)
        .Field("color", &FogSettings::color)
        .Field("density", &FogSettings::density)
        .Field("start", &FogSettings::start)
        .Field("end", &FogSettings::end);
}

void SceneLighting::OnEnable() {
    RenderSettings& s = RenderSettings::Of(scene());
    s.skybox = skybox;
    s.ambientColor = ambientColor;
    s.ambientIntensity = ambientIntensity;
    s.fog = fog;
}

void SceneLighting::Describe(TypeInfo<SceneLighting>& t) {
    t.Field("skybox", &SceneLighting::skybox)
        .Field("ambientColor", &SceneLighting::ambientColor)
        .Field("ambientIntensity", &SceneLighting::ambientIntensity)
        .Field("fog", &SceneLighting::fog);
}

namespace {
// Indexed by the FogMode value in Read and Write, so the order must follow the enum; a new mode
// also needs Read's loop bound raised.
constexpr const char* kFogNames[] = {"Linear", "Exponential", "ExponentialSquared"};
}

void CodecTraits<FogMode>::Read(const Value& v, FogMode& out, ReadContext& ctx) {
    if (v.IsString())
        for (int i = 0; i < 3; ++i)
            if (v.AsString() == kFogNames[i]) {
                out = static_cast<FogMode>(i);
                return;
            }
    // Non-strings and unknown names both end here, with out left as it was.
    ctx.Error(v.line(), "expected a fog mode (Linear, Exponential or ExponentialSquared)");
}

Value CodecTraits<FogMode>::Write(const FogMode& in) {
    return Value(kFogNames[static_cast<int>(in)]);
}

}  // namespace tf
