#include "core/terrain_collider.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/terrain.h"

namespace tf {

bool TerrainCollider::Refresh() {
    const Terrain* terrain = GetComponent<Terrain>();
    if (!terrain) {
        LogWarning({"game"}, object().Path(),
                   ": TerrainCollider needs a Terrain on the same object");
        return false;
    }
    MeshCollider* collider = GetComponent<MeshCollider>();
    if (!collider) collider = &object().AddComponent<MeshCollider>();
    // The render surface rather than a fresh height field: both use the same samples, but
    // only the drawn triangles split each cell along the same diagonal, so feet and bullets
    // meet the ground exactly where it is seen.
    const MeshPtr& mesh = terrain->mesh();
    if (!mesh || mesh->positions.empty()) {
        LogWarning({"game"}, object().Path(),
                   ": TerrainCollider: the terrain has no surface to collide with");
        return false;
    }
    collider->SetMesh(mesh->positions, mesh->indices);
    return true;
}

void TerrainCollider::Describe(TypeInfo<TerrainCollider>& t) {
    t.Operation("Refresh", &TerrainCollider::Refresh);
}

}  // namespace tf
