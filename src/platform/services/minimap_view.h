#pragma once
// The minimap on the HUD, as a model: which markers to draw, where, how big. The UI draws the
// blips of Blips() inside a circle of `radiusPixels` centred on the map; +y is up on screen.
// With rotateWithTarget the map turns so that the target's forward points up.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace tf {

class MinimapMarker;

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
    Ref<Transform> target;  // the player; absent: the map is centred on the world origin
    float range = 60;       // world units from the centre to the rim
    float radiusPixels = 90;
    bool rotateWithTarget = true;

    // Blips of every active marker, in the order the markers were switched on.
    std::vector<MinimapBlip> Blips() const;

    static void Describe(TypeInfo<MinimapView>& t) {
        t.Field("target", &MinimapView::target)
            .Field("range", &MinimapView::range)
            .Field("radiusPixels", &MinimapView::radiusPixels)
            .Field("rotateWithTarget", &MinimapView::rotateWithTarget);
    }
};

}  // namespace tf
