#include "platform/ui/ui_image.h"

#include "platform/content/content_library.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_textures.h"

namespace tf {

std::string CheckSpritePath(const std::string& path) {
    return ContentLibrary::CheckContentPath(path);
}
namespace {

// The sweep's start, its end and the corners between them (at most four; room to spare).
constexpr std::size_t kMaxSweepAngles = 8;

// The point where a ray from the centre at `angle` (radians, 0 = +X, counter-clockwise)
// leaves the rectangle, as a 0..1 fraction of it.
Vec2 EdgePoint(float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

}  // namespace

void UiImage::Emit(UiDrawList& list, const RectTransform& rt, float) {
    const UiRect& r = rt.screenRect();
    const int tex = sprite.empty() ? UiTextures::kWhite : UiTextures::Sprite(sprite);
    const std::uint32_t rgba = UiDrawList::PackColor(color);
    const float f = fillMethod == FillMethod::None ? 1.0f : Clamp01(fillAmount);
    // Nothing to see (an invisible touch area, a faded-out overlay): nothing to blend, which a
    // phone's GPU pays for per pixel. Hit tests use the rectangle, not the drawing.
    if (f <= 0 || color.a <= 0) return;
    // Positions inside the rectangle as 0..1 fractions; uv follows (v from the top).
    auto pos = [&](Vec2 t) { return r.min + t * r.size(); };
    auto uv = [](Vec2 t) { return Vec2(t.x, 1 - t.y); };
    if (fillMethod == FillMethod::Radial360 && f < 1) {
        const float starts[] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left (× π)
        const float start = starts[std::clamp(fillOrigin, 0, 3)] * float(M_PI);
        const float sweep = f * 2 * float(M_PI) * (fillClockwise ? -1.0f : 1.0f);
        list.SetTexture(tex);
        const Vec2 c(0.5f);
        const std::uint32_t centre = list.AddVertex(pos(c), uv(c), rgba);
        // Corners inside the sweep keep the outline a rectangle's. A sweep under a full turn
        // holds at most four; the angles live on the stack, as the ring is drawn every frame.
        std::array<float, kMaxSweepAngles> angles;
        std::size_t n = 0;
        angles[n++] = start;
        for (int k = -8; k <= 8 && n < kMaxSweepAngles - 1; ++k) {
            const float corner = float(M_PI) * (0.25f + 0.5f * float(k));
            const float rel = (corner - start) / sweep;
            if (rel > 0 && rel < 1) angles[n++] = corner;
        }
        angles[n++] = start + sweep;
        std::sort(angles.begin() + 1, angles.begin() + n - 1,
                  [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
        std::uint32_t prev =
            list.AddVertex(pos(EdgePoint(angles[0])), uv(EdgePoint(angles[0])), rgba);
        for (std::size_t i = 1; i < n; ++i) {
            const Vec2 p = EdgePoint(angles[i]);
            const std::uint32_t cur = list.AddVertex(pos(p), uv(p), rgba);
            list.AddTriangle(centre, prev, cur);
            prev = cur;
        }
        return;
    }
    Vec2 t0(0), t1(1);
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1)
            t0.x = 1 - f;
        else
            t1.x = f;
    } else if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 1)
            t0.y = 1 - f;
        else
            t1.y = f;
    }
    list.AddQuad(tex, pos(t0), pos(t1), uv(Vec2(t0.x, t1.y)), uv(Vec2(t1.x, t0.y)), rgba);
}

}  // namespace tf
