#pragma once
// Names of generated assets held in component fields: a mesh ("Box", "Terrain"...) or a
// procedural texture ("wall"...). They behave as strings in code; read from content they are
// checked, so a misspelt name is reported at its line instead of drawing nothing.
#include <ostream>
#include <string>

#include "platform/core/reflect.h"

namespace tf {

enum class AssetKind { Mesh, Texture };

template <AssetKind K>
struct AssetName {
    std::string value;

    AssetName() = default;
    AssetName(std::string v) : value(std::move(v)) {}
    AssetName(const char* v) : value(v) {}
    operator const std::string&() const { return value; }
    bool empty() const { return value.empty(); }

    friend bool operator==(const AssetName&, const AssetName&) = default;
    friend bool operator==(const AssetName& a, const char* b) { return a.value == b; }
    friend std::ostream& operator<<(std::ostream& o, const AssetName& a) { return o << a.value; }
};

using MeshName = AssetName<AssetKind::Mesh>;
using TextureName = AssetName<AssetKind::Texture>;

// Whether content may name it: a generated shape or "Terrain"; a known texture or "".
bool IsKnownAssetName(AssetKind kind, const std::string& name);

template <AssetKind K>
struct CodecTraits<AssetName<K>> {
    static std::string Name() { return K == AssetKind::Mesh ? "mesh name" : "texture name"; }
    static void Read(const Value& v, AssetName<K>& out, ReadContext& ctx) {
        if (!v.IsString()) {
            ctx.Error(v.line(), "expected a " + Name() + ", found " + v.KindName());
            return;
        }
        if (!IsKnownAssetName(K, v.AsString())) {
            ctx.Error(v.line(), "unknown " + Name() + " '" + v.AsString() + "'");
            return;
        }
        out.value = v.AsString();
    }
    static Value Write(const AssetName<K>& in) { return Value(in.value); }
};

}  // namespace tf
