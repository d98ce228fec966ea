#pragma once
// A text label: UTF-8 text (Latin-1 glyphs; others show '?') in the default TrueType font at
// `fontSize` canvas units, aligned in its rectangle, wrapped at spaces when `wrap`.
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace tf {

class UiText final : public Graphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;  // canvas units; drawn at fontSize × canvas scale pixels, rounded
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;

    void SetText(std::string t) { text = std::move(t); }
    void Emit(UiDrawList& list, const RectTransform& rect, float canvasScale) override;

    static void Describe(TypeInfo<UiText>& t) {
        t.Inherit<Graphic>()
            .Field("text", &UiText::text)
            .Field("fontSize", &UiText::fontSize)
            .Field("alignment", &UiText::alignment)
            .Field("wrap", &UiText::wrap)
            .Field("lineSpacing", &UiText::lineSpacing)
            .Operation("SetText", &UiText::SetText);
    }
};

}  // namespace tf
