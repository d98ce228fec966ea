#pragma once
// The minimap on the HUD, as a model: which markers to draw, where, how big. The UI draws the
// blips of Blips() inside a circle of `radiusPixels` centred on the map; +y is up on screen.
// With rotateWithTarget the map turns so that the heading's forward points up: the target's
// own, or that of `heading` when set (the camera rig, so the map turns with the view while
// the soldier's arrow shows where his body faces).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace tf {

class MinimapMarker;

// Where one marker goes this frame; what ForEachBlip visits (nothing in it allocates).
struct MinimapPlace {
    const MinimapMarker* marker = nullptr;
    Vec2 position{0, 0};  // pixels from the map's centre
    Vec2 facing{0, 1};    // the marker's forward on the map (unit)
    float size = 0;       // pixels
    bool inRange = true;  // false: pinned to the rim at offScreenSize
};

struct MinimapBlip {
    const MinimapMarker* marker = nullptr;
    std::string icon;
    Color color;
    Vec2 position{0, 0};  // pixels from the map's centre
    float size = 0;       // pixels
    bool inRange = true;  // false: pinned to the rim at offScreenSize
};

class MinimapView final : public Behaviour {
public:
    Ref<Transform> target;   // the player; absent: the map is centred on the world origin
    Ref<Transform> heading;  // turns the map when rotating; absent: the target
    float range = 60;        // world units from the centre to the rim
    float radiusPixels = 90;
    bool rotateWithTarget = true;

    // The map's frame this frame: its centre and the ground directions of screen right and up.
    struct Frame {
        Vec3 centre{0};
        Vec2 right{1, 0}, up{0, 1};
        float scale = 0;  // pixels per world unit
    };
    Frame MapFrame() const;

    // Calls visit(const MinimapPlace&) for every shown marker, in the order they were switched
    // on. The markers must not change during the visit.
    template <class F>
    void ForEachBlip(F&& visit) const {
        const std::vector<MinimapMarker*>* markers = ActiveMarkers();
        if (!markers || range <= 0) return;
        const Frame f = MapFrame();
        MinimapPlace p;
        for (const MinimapMarker* m : *markers)
            if (Place(*m, f, p)) visit(static_cast<const MinimapPlace&>(p));
    }

    // Blips of every active marker, in the order the markers were switched on.
    std::vector<MinimapBlip> Blips() const;

    // A transform's forward on the map (unit, +y up; straight up for none, or one that looks
    // straight up or down). The heading's is straight up while the map turns with it.
    Vec2 FacingOnMap(const Transform* t) const;
    Vec2 TargetFacing() const { return FacingOnMap(target.get()); }
    Vec2 HeadingFacing() const { return FacingOnMap(heading ? heading.get() : target.get()); }

    static void Describe(TypeInfo<MinimapView>& t) {
        t.Field("target", &MinimapView::target)
            .Field("heading", &MinimapView::heading)
            .Field("range", &MinimapView::range)
            .Field("radiusPixels", &MinimapView::radiusPixels)
            .Field("rotateWithTarget", &MinimapView::rotateWithTarget);
    }

private:
    const std::vector<MinimapMarker*>* ActiveMarkers() const;
    // False when the marker is not drawn (taken off, or hidden at its distance).
    bool Place(const MinimapMarker& m, const Frame& f, MinimapPlace& out) const;
};

}  // namespace tf
