#pragma once
// The scene's sky, ambient light and fog. They live with the scene (RenderSettings::Of) so
// game code can swap the sky per mission; a SceneLighting component in content sets them
// when it is switched on.
#include "platform/core/reflect.h"
#include "platform/render/material.h"

namespace tf {

class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color{0.7f, 0.76f, 0.82f, 1};
    float density = 0.01f;  // exponential modes, per world unit
    float start = 20;       // linear mode, world units from the camera
    float end = 300;
    friend bool operator==(const FogSettings&, const FogSettings&) = default;
    static void Describe(TypeInfo<FogSettings>& t);
    // 0 (no fog) .. 1 (all fog) at `distance` from the camera.
    float Amount(float distance) const;
};

struct RenderSettings {
    explicit RenderSettings(Scene&) {}
    RenderSettings() = default;

    // Drawn behind everything by cameras that clear to the sky; its shader should be Sky
    // (other shaders fill the background with the material colour).
    Material skybox = DefaultSky();
    Color ambientColor{0.42f, 0.45f, 0.5f, 1};
    // Multiplies ambientColor, >= 0.
    float ambientIntensity = 1;
    FogSettings fog;

    static RenderSettings& Of(Scene& scene);
    static Material DefaultSky();
};

// Content's way to set the render settings: copies its fields into the scene's settings when
// it is switched on (the last one switched on wins).
class SceneLighting final : public Behaviour {
public:
    Material skybox = RenderSettings::DefaultSky();
    Color ambientColor{0.42f, 0.45f, 0.5f, 1};
    float ambientIntensity = 1;
    FogSettings fog;

    void OnEnable() override;
    static void Describe(TypeInfo<SceneLighting>& t);
};

template <>
struct CodecTraits<FogMode> {
    static std::string Name() { return "fog mode"; }
    static void Read(const Value& v, FogMode& out, ReadContext& ctx);
    static Value Write(const FogMode& in);
};

}  // namespace tf
