/*
 * Adds a label to the draw list through the default font; an empty or fully transparent label adds
 * nothing.
 */
#include "platform/ui/ui_text.h"

#include <cmath>

#include "platform/ui/ui_draw_list.h"

namespace tf {

void UiText::Emit(UiDrawList& list, const RectTransform& rt, float canvasScale) {
    if (text.empty() || color.a <= 0) return;
    // 24 units at scale 1.5 give 36 pixels.
    const int px = static_cast<int>(std::lround(float(fontSize) * canvasScale));
    Font::Default().Draw(list, text, rt.screenRect(), px, alignment, wrap, lineSpacing,
                         UiDrawList::PackColor(color));
}

}  // namespace tf
