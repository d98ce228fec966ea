#include "platform/nav/nav_system.h"

#include "platform/core/time.h"

namespace tf {

void NavSystem::OnSceneActivated(Scene& scene) {
    if (buildOnActivate && !scene.isTemplateLibrary()) NavMesh::Of(scene).BuildFromScene(settings, cacheDir);
}

void NavSystem::BeginFrame(Scene& scene) {
    if (auto* m = scene.FindExtension<NavMesh>()) m->UpdateCrowd(Time::deltaTime());
}

void NavSystem::Render(Scene& scene) {
    if (!drawMesh || !debugSink) return;
    if (auto* m = scene.FindExtension<NavMesh>()) m->DebugDraw(*debugSink);
}

}  // namespace tf
