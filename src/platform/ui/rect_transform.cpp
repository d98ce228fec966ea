/*
 * Turns anchors, pivot, position and size into a rectangle, and carries screen points back into
 * the element's units. The inverse queries rest on the canvas pointer, rectangles and matrices
 * kept from the last layout pass, so without a canvas they return false or change nothing.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace tf {

UiRect RectTransform::Place(const UiRect& parent) const {
    const Vec2 ps = parent.size();
    const Vec2 aMin = parent.min + anchorMin * ps;
    const Vec2 aMax = parent.min + anchorMax * ps;
    const Vec2 size = (aMax - aMin) + sizeDelta;
    // Along one axis with a parent 0..200, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the size
    // is 180, the pivot lands at 100 and the result spans 10..190.
    const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    UiRect r;
    r.min = pivotPos - pivot * size;
    r.max = r.min + size;
    return r;
}

Vec2 RectTransform::ScreenToLayout(Vec2 p) const {
    if (!transformed_) return p;
    const glm::vec3 q = fromScreen_ * glm::vec3(p, 1);
    return Vec2(q.x, q.y);
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    return canvas_ && screenRect_.Contains(ScreenToLayout(p));
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
    if (!canvas_) return false;
    const Vec2 c = canvas_->ScreenToCanvas(ScreenToLayout(screenPoint));
    local = c - (rect_.min + pivot * rect_.size());
    return true;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    if (!canvas_) return;
    // Undoes the parent's transform only, because anchoredPosition is measured in the parent's
    // space.
    const glm::vec3 q = parentFromScreen_ * glm::vec3(screenPoint, 1);
    const Vec2 c = canvas_->ScreenToCanvas(Vec2(q.x, q.y));
    const Vec2 ps = parentRect_.size();
    const Vec2 aMin = parentRect_.min + anchorMin * ps;
    const Vec2 aMax = parentRect_.min + anchorMax * ps;
    anchoredPosition = c - (aMin + (aMax - aMin) * pivot);
}

}  // namespace tf
