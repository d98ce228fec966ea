#include "platform/services/minimap_view.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_markers.h"

namespace tf {

std::vector<MinimapBlip> MinimapView::Blips() const {
    std::vector<MinimapBlip> out;
    auto* list = scene().FindExtension<MinimapMarkers>();
    if (!list || range <= 0) return out;
    Vec3 centre(0);
    // Screen right and up, as directions on the ground (x, z).
    Vec2 right(1, 0), up(0, 1);
    if (Transform* t = target.get()) {
        centre = t->position();
        Vec3 f = t->forward();
        Vec2 flat(f.x, f.z);
        if (rotateWithTarget && glm::length(flat) > 1e-5f) {
            up = glm::normalize(flat);
            right = Vec2(up.y, -up.x);
        }
    }
    float scale = radiusPixels / range;
    for (const MinimapMarker* m : list->markers) {
        if (m->destroyRequested()) continue;
        Vec3 d3 = m->transform().position() - centre;
        Vec2 d(d3.x, d3.z);
        Vec2 p(glm::dot(d, right), glm::dot(d, up));
        float dist = glm::length(p);
        MinimapBlip b;
        b.marker = m;
        b.icon = m->icon;
        b.color = m->color;
        if (dist <= range) {
            if (m->size <= 0) continue;
            b.position = p * scale;
            b.size = m->size;
        } else {
            if (m->offScreenSize <= 0) continue;
            b.position = p / dist * radiusPixels;
            b.size = m->offScreenSize;
            b.inRange = false;
        }
        out.push_back(std::move(b));
    }
    return out;
}

}  // namespace tf
