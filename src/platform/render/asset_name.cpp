/*
 * Puts the question to the mesh and texture factories, so apart from "Terrain" and the empty
 * texture name no list is kept here.
 */
#include "platform/render/asset_name.h"

#include <algorithm>

#include "platform/render/mesh_factory.h"
#include "platform/render/texture_factory.h"

namespace tf {

bool IsKnownAssetName(AssetKind kind, const std::string& name) {
    if (kind == AssetKind::Mesh) return name == "Terrain" || MeshFactory::IsBuiltinName(name);
    const auto& names = TextureFactory::Names();
    return name.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace tf
