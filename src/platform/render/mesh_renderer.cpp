#include "platform/render/mesh_renderer.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/render_world.h"
#include "platform/render/terrain.h"

namespace tf {

MeshPtr MeshRenderer::ResolvedMesh() const {
    if (custom_) return custom_;
    if (mesh == "Terrain") {
        const Terrain* t = GetComponent<Terrain>();
        return t ? t->mesh() : nullptr;
    }
    if (!resolved_ || resolvedName_ != mesh) {
        resolvedName_ = mesh;
        resolved_ = MeshFactory::Builtin(mesh);
        if (!resolved_ && !warned_) {
            warned_ = true;
            LogWarning({"renderer"}, object().Path(), ": MeshRenderer: unknown mesh '", mesh, "'");
        }
    }
    return resolved_;
}

MeshPtr MeshRenderer::LowDetailMesh() const {
    MeshPtr full = ResolvedMesh();
    if (custom_ || !full || mesh == "Terrain") return full;
    return MeshFactory::BuiltinLowDetail(mesh);
}

BoundingBox MeshRenderer::worldBounds() const {
    MeshPtr m = ResolvedMesh();
    if (!m) return {transform().position(), Vec3(0)};
    return m->bounds.Transformed(transform().localToWorld());
}

void MeshRenderer::OnEnable() {
    RenderWorld::Add(scene().Extension<RenderWorld>().renderers, this);
}

void MeshRenderer::OnDisable() {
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
