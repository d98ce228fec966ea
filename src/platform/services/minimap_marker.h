#pragma once
// A marker on the minimap: soldiers, tanks, map points. The minimap view (minimap_view.h)
// draws every active marker of the scene around the player. Clearing icon, size and
// offScreenSize hides a marker without removing it; RemoveMarker takes it off for good.
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace tf {

class MinimapMarker final : public Behaviour {
public:
    std::string icon;  // sprite name for the UI; empty: a plain dot of `color`
    Color color{1, 1, 1, 1};
    float size = 16;           // pixels, inside the map's range; 0 hides it there
    float offScreenSize = 10;  // pixels, pinned to the map's rim when out of range; 0 hides it

    // Removes the marker of `obj` (at once from the map; the component goes at the end of
    // the frame). False when the object has none.
    static bool RemoveMarker(SceneObject& obj);

    void OnEnable() override;
    void OnDisable() override;
    ~MinimapMarker() override { OnDisable(); }

    static void Describe(TypeInfo<MinimapMarker>& t) {
        t.Field("icon", &MinimapMarker::icon)
            .Field("color", &MinimapMarker::color)
            .Field("size", &MinimapMarker::size)
            .Field("offScreenSize", &MinimapMarker::offScreenSize);
    }
};

}  // namespace tf
