#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"

namespace tf {

std::vector<Camera*> RenderSystem::Cull(Scene& scene) {
    RenderWorld& world = scene.Extension<RenderWorld>();
    std::vector<Camera*> cams = world.cameras;
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<Frustum> frusta;
    frusta.reserve(cams.size());
    for (Camera* c : cams) frusta.emplace_back(c->viewProjection());
    for (MeshRenderer* r : world.renderers) {
        bool seen = false;
        if (r->ResolvedMesh()) {
            BoundingBox b = r->worldBounds();
            int layer = r->object().layer();
            for (std::size_t i = 0; i < cams.size() && !seen; ++i)
                seen = cams[i]->cullingMask.Contains(layer) && frusta[i].Intersects(b);
        }
        r->SetVisibleFromCulling(seen);
    }
    return cams;
}

void RenderSystem::Render(Scene& scene) {
    std::vector<Camera*> cams = Cull(scene);
    if (renderer_) {
        renderer_->DrawFrame(scene, cams);
        DebugDraw::EndFrame(Time::unscaledDeltaTime());
    } else {
        DebugDraw::Clear();
    }
}

}  // namespace tf
