#pragma once
// A marker on the minimap: soldiers, tanks, map points. The minimap view (minimap_view.h)
// places every active marker of the scene around the player and the minimap graphic
// (minimap_graphic.h) draws it as its icon. Clearing size and offScreenSize hides a marker
// without removing it; RemoveMarker takes it off for good.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace tf {

// The shapes the minimap draws: "" or "dot" a round blip (a soldier), "tank" a hull with its
// gun pointing the tank's way, "objective" a diamond (a map point, the extraction), "star" a
// star (a marked officer).
enum class MinimapIcon { Dot, Tank, Objective, Star };

// False for a name that is none of the above.
bool MinimapIconByName(std::string_view name, MinimapIcon& out);
// The problem with an icon name written in content ("" when it is fine).
std::string CheckMinimapIcon(const std::string& name);

class MinimapMarker final : public Behaviour {
public:
    std::string icon;  // a MinimapIcon name; empty: a plain dot of `color`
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
            .CheckName(&CheckMinimapIcon)
            .Field("color", &MinimapMarker::color)
            .Field("size", &MinimapMarker::size)
            .Field("offScreenSize", &MinimapMarker::offScreenSize);
    }
};

}  // namespace tf
