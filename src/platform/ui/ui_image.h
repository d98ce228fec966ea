#pragma once
// An image element: a sprite (an image file under content/, e.g. "ui/button.png") or, with
// no sprite, a solid colour. A fill cuts it to a fraction: horizontally or vertically from
// one edge, or radially (a clock sweep) from the bottom, right, top or left, for health bars,
// reload rings and progress.
#include <string>

#include "platform/ui/graphic.h"

namespace tf {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// The problem with a sprite path written in content ("" when it names a file inside the
// content folder).
std::string CheckSpritePath(const std::string& path);

class UiImage final : public Graphic {
public:
    std::string sprite;  // content-relative path; empty = solid colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1 (values outside are clamped when drawn)
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    int fillOrigin = 0;
    bool fillClockwise = true;

    void SetSprite(std::string path) { sprite = std::move(path); }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }

    void Emit(UiDrawList& list, const RectTransform& rect, float canvasScale) override;

    static void Describe(TypeInfo<UiImage>& t) {
        t.Inherit<Graphic>()
            .Field("sprite", &UiImage::sprite)
            .CheckName(&CheckSpritePath)
            .Field("fillMethod", &UiImage::fillMethod)
            .Field("fillAmount", &UiImage::fillAmount)
            .Field("fillOrigin", &UiImage::fillOrigin)
            .Field("fillClockwise", &UiImage::fillClockwise)
            .Operation("SetFillAmount", &UiImage::SetFillAmount);
    }
};

}  // namespace tf
