#pragma once
// The minimap as it is drawn on the HUD: a round, see-through map filling its element's
// rectangle (the largest circle inside it), a faint ring at half the range, the view's wedge,
// the blips of its MinimapView, a rim, and the player's arrow at the centre pointing the way
// he faces. Markers out of range sit inside the rim with a pointer outward. Sizes are canvas
// units (the marker's pixel sizes included), so the map scales with the HUD. Colours are
// tinted by the graphic's colour. It catches no pointers: the look pad under it keeps them.
#include <vector>

#include "platform/core/reflect.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/ui/graphic.h"

namespace tf {

class MinimapGraphic final : public Graphic {
public:
    Ref<MinimapView> view;  // absent: the MinimapView on this object
    Color discColor{0.04f, 0.07f, 0.05f, 0.62f};
    Color gridColor{0.8f, 0.88f, 0.8f, 0.18f};
    Color coneColor{1, 1, 1, 0.1f};
    Color rimColor{0.82f, 0.86f, 0.76f, 0.9f};
    Color arrowColor{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0.75f};
    float rimWidth = 3;    // canvas units
    float arrowSize = 20;  // canvas units, tip to tail
    float coneAngle = 70;  // degrees, the wedge in front of the view; 0: none

    MinimapGraphic() { raycastTarget = false; }

    void Emit(UiDrawList& list, const RectTransform& rect, float canvasScale) override;

private:
    struct Blip {
        MinimapPlace place;
        MinimapIcon icon;
    };
    std::vector<Blip> blips_;  // this frame's, kept for its capacity

public:
    static void Describe(TypeInfo<MinimapGraphic>& t) {
        t.Inherit<Graphic>()
            .Field("view", &MinimapGraphic::view)
            .Field("discColor", &MinimapGraphic::discColor)
            .Field("gridColor", &MinimapGraphic::gridColor)
            .Field("coneColor", &MinimapGraphic::coneColor)
            .Field("rimColor", &MinimapGraphic::rimColor)
            .Field("arrowColor", &MinimapGraphic::arrowColor)
            .Field("outlineColor", &MinimapGraphic::outlineColor)
            .Field("rimWidth", &MinimapGraphic::rimWidth)
            .Range(0, 100)
            .Field("arrowSize", &MinimapGraphic::arrowSize)
            .Range(0, 500)
            .Field("coneAngle", &MinimapGraphic::coneAngle)
            .Range(0, 360);
    }
};

}  // namespace tf
