#pragma once
// Names of generated assets held in component fields: a mesh ("Box", "Terrain"...) or a
// procedural texture ("wall"...). They behave as strings in code; read from content they are
// checked, so a misspelt name is reported at its line instead of drawing nothing.
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/reflect.h"

namespace tf {

enum class AssetKind { Mesh, Texture };

template <AssetKind K>
struct AssetName {
    // Assign through the operators below (not to `value` itself), so holders that resolved
    // the name can tell it changed by `changes()` instead of comparing strings every frame.
    std::string value;

    AssetName() = default;
    AssetName(std::string v) : value(std::move(v)) {}
    AssetName(const char* v) : value(v) {}
    AssetName(const AssetName& o) : value(o.value) {}
    AssetName& operator=(const AssetName& o) {
        value = o.value;
        ++changes_;
        return *this;
    }
    AssetName& operator=(std::string v) {
        value = std::move(v);
        ++changes_;
        return *this;
    }
    AssetName& operator=(const char* v) {
        value = v;
        ++changes_;
        return *this;
    }
    operator const std::string&() const { return value; }
    bool empty() const { return value.empty(); }
    // Counts the assignments.
    std::uint32_t changes() const { return changes_; }

    friend bool operator==(const AssetName& a, const AssetName& b) { return a.value == b.value; }
    friend bool operator==(const AssetName& a, const char* b) { return a.value == b; }
    friend std::ostream& operator<<(std::ostream& o, const AssetName& a) { return o << a.value; }

private:
    std::uint32_t changes_ = 0;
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
        out = v.AsString();
    }
    static Value Write(const AssetName<K>& in) { return Value(in.value); }
};

}  // namespace tf
