#pragma once
// A light. The renderer uses the first directional light that is on as the sun: it shines
// along its object's forward axis and casts the one shadow map. Ambient light comes from the
// scene's render settings. Point lights are kept for content but not drawn yet.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

enum class LightType { Directional, Point };

class Light final : public Behaviour {
public:
    LightType lightType = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    // Multiplies colour, >= 0.
    float intensity = 1.1f;
    bool shadows = true;
    // 0 (none) .. 1 (black) darkness of shadows.
    float shadowStrength = 0.85f;
    float range = 10;  // point lights, world units

    // The sun of `scene`: the first directional light that is on, or nullptr.
    static Light* Sun(class Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Light>& t);
};

template <>
struct CodecTraits<LightType> {
    static std::string Name() { return "light type"; }
    static void Read(const Value& v, LightType& out, ReadContext& ctx);
    static Value Write(const LightType& in) {
        return Value(in == LightType::Point ? "Point" : "Directional");
    }
};

}  // namespace tf
