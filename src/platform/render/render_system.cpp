/*
 * Decides each frame which mesh renderers are visible, then hands the sorted cameras to the GL
 * renderer if there is one. Render keeps its camera and frustum vectors as members so their
 * storage is reused from frame to frame. Culling comes before drawing, so the visibility flags are
 * already current when DrawFrame runs.
 */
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
    std::vector<Camera*> cams;
    std::vector<Frustum> frusta;
    Cull(scene, cams, frusta);
    return cams;
}

void RenderSystem::Cull(Scene& scene, std::vector<Camera*>& cams, std::vector<Frustum>& frusta) {
    RenderWorld& world = scene.Extension<RenderWorld>();
    cams.assign(world.cameras.begin(), world.cameras.end());
    // Insertion sort: stable, in place (no buffer), and there are only a few cameras.
    for (std::size_t i = 1; i < cams.size(); ++i)
        for (std::size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j)
            std::swap(cams[j], cams[j - 1]);
    frusta.clear();
    // Built after the sort, so that frusta[i] belongs to cams[i] in the test below.
    for (Camera* c : cams) frusta.emplace_back(c->viewProjection());
    for (MeshRenderer* r : world.renderers) {
        // Bounds are cached in the renderer: a still object costs a version compare here.
        const bool moved = r->TakeBoundsChanged();
        r->NoteCulled(moved);
        bool seen = false;
        // A renderer without a mesh has no bounds to test and is marked not visible.
        if (r->ResolvedMesh()) {
            const BoundingBox& b = r->worldBounds();
            int layer = r->object().layer();
            // Stops at the first camera that sees it. The cheap layer test comes before the
            // frustum test.
            for (std::size_t i = 0; i < cams.size() && !seen; ++i)
                seen = cams[i]->cullingMask.Contains(layer) && frusta[i].Intersects(b);
        }
        r->SetVisibleFromCulling(seen);
    }
}

void RenderSystem::Render(Scene& scene) {
    Cull(scene, cameras_, frusta_);
    std::vector<Camera*>& cams = cameras_;
    if (renderer_) {
        renderer_->DrawFrame(scene, cams);
        DebugDraw::EndFrame(Time::unscaledDeltaTime());
    } else {
        // With nothing to draw them, queued shapes would otherwise pile up.
        DebugDraw::Clear();
    }
}

}  // namespace tf
