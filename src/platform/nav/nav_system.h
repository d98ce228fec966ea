#pragma once
// The navigation part of the frame. At the first frame of a newly activated scene (after its
// objects were created, so generated meshes such as the terrain exist) it builds, or loads
// from the cache, the scene's navigation mesh; every frame it lets the agents re-plan and steps
// the crowd. Add it to the engine:
//   auto& nav = engine.AddSystem(std::make_unique<NavSystem>());
//   nav.cacheDir = ...;   // e.g. the app's temporary cache directory
#include <string>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

namespace tf {

class NavSystem : public EngineSystem {
public:
    NavMeshSettings settings;
    std::string cacheDir;  // empty: no disk cache
    bool buildOnActivate = true;
    DebugDrawSink* debugSink = nullptr;
    bool drawMesh = false;

    void OnSceneActivated(Scene& scene) override;
    void BeginFrame(Scene& scene) override;
    void Render(Scene& scene) override;

private:
    const Scene* built_ = nullptr;
};

}  // namespace tf
