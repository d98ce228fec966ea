/*
 * Picks the mesh a renderer draws and caches what follows from it: the name lookup, the two
 * reduced-detail versions and the world bounds. The other getters start from ResolvedMesh(), so a
 * new name or a mesh set in code reaches them on their next call. Caches are filled inside const
 * methods, on demand. Enabling puts the renderer on its scene's RenderWorld list and disabling
 * takes it off.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/render_world.h"
#include "platform/render/terrain.h"

namespace tf {

// A mesh set in code wins over the name. The terrain's mesh is asked for on each call rather than
// stored, and kNone is static so that "no mesh" can be returned by reference too.
const MeshPtr& MeshRenderer::ResolvedMesh() const {
    static const MeshPtr kNone;
    if (custom_) return custom_;
    // The name is looked at again only after it was assigned (no string work per call).
    if (!nameResolved_ || resolvedChanges_ != mesh.changes()) {
        nameResolved_ = true;
        resolvedChanges_ = mesh.changes();
        isTerrain_ = mesh.value == "Terrain";
        resolved_ = isTerrain_ ? nullptr : MeshFactory::Builtin(mesh);
        if (!isTerrain_ && !resolved_ && !warned_) {
            warned_ = true;
            LogWarning({"renderer"}, object().Path(), ": MeshRenderer: unknown mesh '", mesh, "'");
        }
    }
    if (isTerrain_) {
        if (!terrain_) terrain_ = GetComponent<Terrain>();
        return terrain_ ? terrain_->mesh() : kNone;
    }
    return resolved_;
}

const MeshPtr& MeshRenderer::LowDetailMesh() const {
    const MeshPtr& full = ResolvedMesh();
    if (custom_ || !full || isTerrain_) return full;
    // The full mesh's address is the cache key: it is only compared, never followed.
    if (lowDetailFor_ != full.get()) {
        lowDetail_ = MeshFactory::BuiltinLowDetail(mesh);
        lowDetailFor_ = full.get();
    }
    return lowDetail_;
}

const MeshPtr& MeshRenderer::FarDetailMesh() const {
    const MeshPtr& full = ResolvedMesh();
    if (custom_ || !full || isTerrain_) return full;
    if (farDetailFor_ != full.get()) {
        farDetail_ = MeshFactory::BuiltinFarDetail(mesh);
        farDetailFor_ = full.get();
    }
    return farDetail_;
}

const BoundingBox& MeshRenderer::worldBounds() const {
    const Mesh* m = ResolvedMesh().get();
    const Transform& t = transform();
    const std::uint64_t version = t.worldVersion();
    // Either a moved transform or a different mesh makes the box stale.
    if (version != boundsVersion_ || m != boundsMesh_) {
        bounds_ = m ? m->bounds.Transformed(t.localToWorld()) : BoundingBox{t.position(), Vec3(0)};
        boundsVersion_ = version;
        boundsMesh_ = m;
        boundsChanged_ = true;
    }
    return bounds_;
}

bool MeshRenderer::TakeBoundsChanged() const {
    // Refreshes the box first, so a move nobody has asked about yet still counts. Reading clears
    // the flag, so only one caller can rely on the answer; the first call gives true.
    worldBounds();
    bool changed = boundsChanged_;
    boundsChanged_ = false;
    return changed;
}

void MeshRenderer::OnEnable() {
    RenderWorld::Add(scene().Extension<RenderWorld>().renderers, this);
}

void MeshRenderer::OnDisable() {
    // Off the list, it would otherwise keep its last culling result.
    visible_ = false;
    if (auto* w = scene().FindExtension<RenderWorld>()) RenderWorld::Remove(w->renderers, this);
}

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace tf
