/*
 * Projects markers from the world's ground plane onto a round map. MapFrame fixes the centre, axes
 * and scale once for a whole pass, Place puts one marker into that frame, and Blips copies what
 * ForEachBlip visits. Ground directions are (x, z) pairs, so height plays no part in distance.
 */
#include "platform/services/minimap_view.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_markers.h"

namespace tf {

namespace {

// A transform's forward on the ground (x, z), unit; false when it points straight up or down.
bool FlatForward(const Transform& t, Vec2& out) {
    const Vec3 f = t.forward();
    const Vec2 flat(f.x, f.z);
    if (glm::length(flat) <= 1e-5f) return false;
    out = glm::normalize(flat);
    return true;
}

}  // namespace

const std::vector<MinimapMarker*>* MinimapView::ActiveMarkers() const {
    auto* list = scene().FindExtension<MinimapMarkers>();
    return list ? &list->markers : nullptr;
}

MinimapView::Frame MinimapView::MapFrame() const {
    Frame f;
    f.scale = range > 0 ? radiusPixels / range : 0;
    Transform* t = target.get();
    if (t) f.centre = t->position();
    Transform* h = heading.get() ? heading.get() : t;
    Vec2 up;
    if (h && rotateWithTarget && FlatForward(*h, up)) {
        f.up = up;
        // Right is up turned a quarter clockwise. Looking along +x, up is (1, 0) and right is (0,
        // -1), so a marker towards +z lands on the left.
        f.right = Vec2(up.y, -up.x);
    }
    return f;
}

bool MinimapView::Place(const MinimapMarker& m, const Frame& f, MinimapPlace& out) const {
    if (m.destroyRequested()) return false;
    const Vec3 d3 = m.transform().position() - f.centre;
    const Vec2 d(d3.x, d3.z);
    // The axes are unit length and at right angles, so this turns the offset without stretching it
    // and dist stays in world units.
    const Vec2 p(glm::dot(d, f.right), glm::dot(d, f.up));
    const float dist = glm::length(p);
    out.marker = &m;
    Vec2 fwd;
    out.facing = FlatForward(m.transform(), fwd) ? Vec2(glm::dot(fwd, f.right), glm::dot(fwd, f.up))
                                                 : Vec2(0, 1);
    if (dist <= range) {
        if (m.size <= 0) return false;
        out.position = p * f.scale;
        out.size = m.size;
        out.inRange = true;
    } else {
        if (m.offScreenSize <= 0) return false;
        // Keeps the direction and drops the distance: with range 60 and radiusPixels 90, an offset
        // of (0, 120) lands at (0, 90). ForEachBlip stops when range is not positive, so dist is
        // above zero here.
        out.position = p / dist * radiusPixels;
        out.size = m.offScreenSize;
        out.inRange = false;
    }
    return true;
}

std::vector<MinimapBlip> MinimapView::Blips() const {
    std::vector<MinimapBlip> out;
    // ForEachBlip reuses one MinimapPlace for the whole pass, so its values are copied out and no
    // reference to p is kept.
    ForEachBlip([&](const MinimapPlace& p) {
        MinimapBlip b;
        b.marker = p.marker;
        b.icon = p.marker->icon;
        b.color = p.marker->color;
        b.position = p.position;
        b.size = p.size;
        b.inRange = p.inRange;
        out.push_back(std::move(b));
    });
    return out;
}

Vec2 MinimapView::FacingOnMap(const Transform* t) const {
    Vec2 fwd;
    if (!t || !FlatForward(*t, fwd)) return Vec2(0, 1);
    const Frame f = MapFrame();
    return Vec2(glm::dot(fwd, f.right), glm::dot(fwd, f.up));
}

}  // namespace tf
