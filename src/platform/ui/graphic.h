#pragma once
// Something a canvas draws on its element's rectangle: an image or a text. Its colour
// (alpha included) tints what it draws; raycastTarget makes it catch pointers for the
// element (and the nearest pointer handler above it). A disabled graphic neither draws nor
// catches anything.
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"

namespace tf {

class UiDrawList;

class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Adds this graphic's triangles for its laid-out rectangle.
    virtual void Emit(UiDrawList& list, const RectTransform& rect, float canvasScale) = 0;

    static void Describe(TypeInfo<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace tf
