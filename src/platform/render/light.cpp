/*
 * Keeps enabled lights registered in their scene's RenderWorld, where Light::Sun looks for the
 * first directional one. Enabling adds a light to that list and disabling removes it, so Sun needs
 * no check of its own for whether a light is on. The rest describes a light's fields and reads its
 * type from content.
 */
#include "platform/render/light.h"

#include "platform/core/scene.h"
#include "platform/render/render_world.h"

namespace tf {

Light* Light::Sun(Scene& scene) {
    if (auto* w = scene.FindExtension<RenderWorld>())
        for (Light* l : w->lights)
            if (l->lightType == LightType::Directional) return l;
    return nullptr;
}

void Light::OnEnable() { RenderWorld::Add(scene().Extension<RenderWorld>().lights, this); }

void Light::OnDisable() {
    if (auto* w = scene().FindExtension<RenderWorld>()) RenderWorld::Remove(w->lights, this);
}

void Light::Describe(TypeInfo<Light>& t) {
    t.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("range", &Light::range);
}

// The match is exact and case sensitive; on anything else `out` keeps its value and the error
// carries the line.
void CodecTraits<LightType>::Read(const Value& v, LightType& out, ReadContext& ctx) {
    if (v.IsString() && v.AsString() == "Directional")
        out = LightType::Directional;
    else if (v.IsString() && v.AsString() == "Point")
        out = LightType::Point;
    else
        ctx.Error(v.line(), "expected a light type (Directional or Point)");
}

}  // namespace tf
