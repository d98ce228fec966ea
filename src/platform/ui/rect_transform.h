#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors, a pivot,
// an anchored position and a size. Canvas units are reference-resolution pixels (the canvas
// scales them to the screen); the origin is the bottom-left corner, +Y up.
//
//   anchorMin/anchorMax  0..1 fractions of the parent rectangle; equal anchors pin a point,
//                        different anchors stretch the element with the parent
//   pivot                0..1 within the element: the point anchoredPosition places
//   anchoredPosition     canvas units from the anchor reference point to the pivot
//   sizeDelta            canvas units: the size (pinned) or the size added to the anchor box
//
// The object's Transform adds a rotation about the screen normal (its local Euler Z, degrees,
// counter-clockwise) and a scale (local X and Y), both about the pivot and inherited by the
// children: they turn and pulse what is drawn and hit-tested but do not move the layout. The
// Transform's position is not used.
#include <glm/mat3x3.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace tf {

class Canvas;

struct UiRect {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};

    // The layout of the last canvas pass (Canvas::Layout): in canvas units relative to the
    // canvas's bottom-left, and in screen pixels. Zero before the first pass.
    const UiRect& rect() const { return rect_; }
    const UiRect& screenRect() const { return screenRect_; }
    // The canvas that laid this element out last, or nullptr.
    Canvas* canvas() const { return canvas_; }
    // Rotations and scales of this element and its ancestors map screenRect() (the layout)
    // to where it shows; identity when there are none.
    bool transformed() const { return transformed_; }
    const glm::mat3& layoutToScreen() const { return toScreen_; }
    // A screen point in the unturned pixels of screenRect().
    Vec2 ScreenToLayout(Vec2 screenPoint) const;
    // Whether a screen point falls on the element as drawn.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Places a rectangle inside `parent` (both in the same units).
    UiRect Place(const UiRect& parent) const;
    // A screen point (pixels) relative to this element's pivot, in canvas units. False when
    // the element was never laid out.
    bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;
    // Moves the pivot onto a screen point (markers that follow a world position), keeping
    // the anchors; takes effect at the next layout pass.
    void SetScreenPosition(Vec2 screenPoint);

    static void Describe(TypeInfo<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    friend class Canvas;
    UiRect rect_;
    UiRect screenRect_;
    UiRect parentRect_;
    Canvas* canvas_ = nullptr;
    bool transformed_ = false;
    glm::mat3 toScreen_{1}, fromScreen_{1}, parentFromScreen_{1};
};

}  // namespace tf
