#pragma once
// Per-scene list of the active minimap markers (Scene::Extension), in the order they were
// switched on.
#include <algorithm>
#include <vector>

namespace tf {

class Scene;
class MinimapMarker;

class MinimapMarkers {
public:
    explicit MinimapMarkers(Scene&) {}
    std::vector<MinimapMarker*> markers;
    void Add(MinimapMarker* m) {
        if (std::find(markers.begin(), markers.end(), m) == markers.end()) markers.push_back(m);
    }
    void Remove(MinimapMarker* m) {
        markers.erase(std::remove(markers.begin(), markers.end(), m), markers.end());
    }
};

}  // namespace tf
