#pragma once
// How a surface is shaded. A material is a plain value held by each renderer (and by the
// scene's sky), so changing one renderer's colour or texture never touches another; the
// renderer batches draws whose shader, texture and mesh are equal.
#include <string>

#include "platform/core/reflect.h"
#include "platform/render/asset_name.h"

namespace tf {

enum class ShaderKind {
    Lit,          // sun (with shadows) + ambient + fog
    Unlit,        // colour × texture, fogged
    Transparent,  // lit, alpha blended, no shadow casting
    Sky,          // vertical gradient with a sun disc; only meaningful as the scene's sky
};

// "Lit", "Unlit", "Transparent", "Sky"; nullptr for an unknown name.
const char* ShaderKindName(ShaderKind k);
bool ParseShaderKind(const std::string& name, ShaderKind& out);

struct Material {
    ShaderKind shader = ShaderKind::Lit;
    // Multiplies the texture; alpha matters for Transparent. For Sky: the colour overhead.
    Color color{1, 1, 1, 1};
    // A procedural texture by name (see texture_factory.h); empty for plain colour. For Sky
    // the texture is ignored.
    TextureName mainTexture;
    // Texture repeats across the mesh's 0..1 UV range.
    Vec2 tiling{1, 1};
    // Sky only: the colour at the horizon and below it.
    Color horizonColor{0.78f, 0.84f, 0.9f, 1};
    Color groundColor{0.42f, 0.4f, 0.37f, 1};
    // Lit only: 0 matte .. 1 glossy highlight.
    float smoothness = 0.15f;

    friend bool operator==(const Material&, const Material&) = default;

    static void Describe(TypeInfo<Material>& t);
};

// Content names the shader by word; an unknown word is reported at its line.
template <>
struct CodecTraits<ShaderKind> {
    static std::string Name() { return "shader name"; }
    static void Read(const Value& v, ShaderKind& out, ReadContext& ctx);
    static Value Write(const ShaderKind& in) { return Value(ShaderKindName(in)); }
};

}  // namespace tf
