#pragma once
namespace tf {
// Registers the renderer's content-visible components: Camera, MeshRenderer, Light,
// ParticleSystem, Terrain, SceneLighting; and the statics reset of Screen and DebugDraw.
void RegisterRenderTypes();
}  // namespace tf
