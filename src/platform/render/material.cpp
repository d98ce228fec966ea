/*
 * Converts shader kinds to and from the words used in content and lists a material's fields for
 * reflection. Reading and writing share one name table, so a written word can be read back.
 */
#include "platform/render/material.h"

namespace tf {

namespace {
// Indexed by ShaderKind, so the order must match the enum; a new kind also needs the bound of 4
// raised in both functions below.
constexpr const char* kNames[] = {"Lit", "Unlit", "Transparent", "Sky"};
}

const char* ShaderKindName(ShaderKind k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < 4 ? kNames[i] : nullptr;
}

bool ParseShaderKind(const std::string& name, ShaderKind& out) {
    for (int i = 0; i < 4; ++i) {
        if (name == kNames[i]) {
            out = static_cast<ShaderKind>(i);
            return true;
        }
    }
    return false;
}

void CodecTraits<ShaderKind>::Read(const Value& v, ShaderKind& out, ReadContext& ctx) {
    // On either error `out` keeps its earlier value.
    if (!v.IsString()) {
        ctx.Error(v.line(), std::string("expected a shader name, found ") + v.KindName());
        return;
    }
    if (!ParseShaderKind(v.AsString(), out))
        ctx.Error(v.line(), "unknown shader '" + v.AsString() +
                                "' (expected Lit, Unlit, Transparent or Sky)");
}

void Material::Describe(TypeInfo<Material>& t) {
    t.Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("tiling", &Material::tiling)
        .Field("horizonColor", &Material::horizonColor)
        .Field("groundColor", &Material::groundColor)
        .Field("smoothness", &Material::smoothness);
}

}  // namespace tf
