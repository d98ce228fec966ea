/*
 * Drives the scene's NavMesh extension: activation only forgets the remembered scene, and the next
 * BeginFrame that finds a different one starts the build.
 */
#include "platform/nav/nav_system.h"

#include "platform/core/time.h"

namespace tf {

void NavSystem::OnSceneActivated(Scene&) { built_ = nullptr; }

void NavSystem::BeginFrame(Scene& scene) {
    if (buildOnActivate && built_ != &scene && !scene.isTemplateLibrary()) {
        // Recorded before building, so each activation tries only once.
        built_ = &scene;
        NavMesh::Of(scene).BuildFromScene(settings, cacheDir);
    }
    if (auto* m = scene.FindExtension<NavMesh>()) {
        m->UpdateAgents();
        m->UpdateCrowd(Time::deltaTime());
    }
}

void NavSystem::Render(Scene& scene) {
    if (!drawMesh || !debugSink) return;
    if (auto* m = scene.FindExtension<NavMesh>()) m->DebugDraw(*debugSink);
}

}  // namespace tf
