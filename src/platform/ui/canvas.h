#pragma once
// A screen-overlay canvas: the root of a UI tree. Its elements are laid out in canvas units
// of a reference resolution, scaled to the screen by a factor that follows the width, the
// height or a blend of both (matchWidthOrHeight 0 = width, 1 = height, blended
// logarithmically between), so a layout made for 1280 × 720 keeps its proportions on a
// phone and on a desktop. Canvases draw in sortOrder, then hierarchy order.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"

namespace tf {

class Canvas final : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};  // canvas units of the full screen at scale 1
    float matchWidthOrHeight = 0.5f;      // 0..1
    bool scaleWithScreen = true;          // false: one canvas unit is one pixel
    int sortOrder = 0;

    // Lays out every active element below this canvas for a screen of `screenPixels`.
    void Layout(Vec2 screenPixels);
    float scaleFactor() const { return scale_; }
    // The canvas's own size in canvas units.
    Vec2 size() const { return size_; }
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scale_; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scale_; }

    static void Describe(TypeInfo<Canvas>& t) {
        t.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("scaleWithScreen", &Canvas::scaleWithScreen)
            .Field("sortOrder", &Canvas::sortOrder);
    }

    // Active, enabled canvases of a scene in drawing order (bottom first): by sortOrder, then
    // in hierarchy order. Canvases list themselves while switched on, so this never walks the
    // whole scene (a level holds thousands of objects and is asked several times a frame).
    static std::vector<Canvas*> InDrawOrder(Scene& scene);
    // The same into `out` (cleared first): no allocation once it has grown, for one canvas.
    static void InDrawOrder(Scene& scene, std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutChildren(SceneObject& obj, const UiRect& parent, const glm::mat3& toScreen,
                        bool transformed);
    float scale_ = 1;
    Vec2 size_{0};
};

}  // namespace tf
