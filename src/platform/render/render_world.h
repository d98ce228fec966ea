#pragma once
// Per-scene lists of what the renderer and the culling pass visit: cameras, mesh renderers,
// lights and particle systems that are switched on (active and enabled), in the order they
// were switched on. Components add and remove themselves; nothing else writes here.
#include <algorithm>
#include <vector>

#include "platform/core/scene.h"

namespace tf {

class Scene;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;

class RenderWorld {
public:
    explicit RenderWorld(Scene&) {}

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace tf
