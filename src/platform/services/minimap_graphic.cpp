#include "platform/services/minimap_graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

namespace {

constexpr float kPi = 3.14159265f;

// Points of a shape given in its own frame (+y its forward, 1 = its size), turned to `facing`
// and placed at `at`, `scale` pixels per unit.
struct Placer {
    Vec2 at;
    Vec2 fwd;
    float scale;
    Vec2 operator()(float x, float y) const {
        const Vec2 right(fwd.y, -fwd.x);
        return at + (right * x + fwd * y) * scale;
    }
};

// A closed shape from its outline points around the origin, with a dark border of `border`
// pixels under it (drawn first, grown about the origin).
template <int N>
void Shape(UiDrawList& list, const Placer& at, const Vec2 (&pts)[N], float border,
           std::uint32_t outline, std::uint32_t fill) {
    Vec2 rim[N];
    if (border > 0) {
        const Placer grown{at.at, at.fwd, at.scale + border * 2};
        for (int i = 0; i < N; ++i) rim[i] = grown(pts[i].x, pts[i].y);
        list.AddFan(at.at, rim, N, outline);
    }
    for (int i = 0; i < N; ++i) rim[i] = at(pts[i].x, pts[i].y);
    list.AddFan(at.at, rim, N, fill);
}

void Icon(UiDrawList& list, MinimapIcon icon, Vec2 at, Vec2 facing, float size, float border,
          std::uint32_t outline, std::uint32_t fill) {
    switch (icon) {
        case MinimapIcon::Dot:
            list.AddDisc(at, size * 0.5f + border, outline, 0, 1);
            list.AddDisc(at, size * 0.5f, fill);
            return;
        case MinimapIcon::Objective: {
            static constexpr Vec2 diamond[] = {{0, 0.6f}, {0.6f, 0}, {0, -0.6f}, {-0.6f, 0}};
            Shape(list, {at, {0, 1}, size}, diamond, border, outline, fill);
            return;
        }
        case MinimapIcon::Star: {
            Vec2 star[10];
            for (int i = 0; i < 10; ++i) {
                const float a = kPi * 0.5f + float(i) * kPi / 5;
                const float r = i % 2 ? 0.24f : 0.6f;
                star[i] = Vec2(std::cos(a), std::sin(a)) * r;
            }
            Shape(list, {at, {0, 1}, size}, star, border, outline, fill);
            return;
        }
        case MinimapIcon::Tank: {
            // A hull a little longer than wide, the turret on it and the gun out front, all
            // turned the way the tank faces.
            static constexpr Vec2 hull[] = {
                {0.36f, 0.48f}, {0.36f, -0.48f}, {-0.36f, -0.48f}, {-0.36f, 0.48f}};
            static constexpr Vec2 gun[] = {
                {0.07f, 0.85f}, {0.07f, 0}, {-0.07f, 0}, {-0.07f, 0.85f}};
            const Placer p{at, facing, size};
            Shape(list, p, hull, border, outline, fill);
            Shape(list, p, gun, border * 0.5f, outline, fill);
            list.AddDisc(p(0, -0.05f), size * 0.22f, outline);
            return;
        }
    }
}

Color Tinted(const Color& c, const Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

void MinimapGraphic::Emit(UiDrawList& list, const RectTransform& rt, float canvasScale) {
    const MinimapView* v = view ? view.get() : GetComponent<MinimapView>();
    const UiRect& r = rt.screenRect();
    const float radius = std::min(r.size().x, r.size().y) * 0.5f;
    if (!v || radius <= 0 || color.a <= 0) return;
    auto pack = [&](const Color& c) { return UiDrawList::PackColor(Tinted(c, color)); };
    const Vec2 centre = r.min + r.size() * 0.5f;
    const float s = canvasScale;
    const float rim = std::min(rimWidth * s, radius);
    const float inner = radius - rim;
    const float border = std::max(1.0f, 1.5f * s);
    const float feather = std::max(1.0f, s);
    const std::uint32_t outline = pack(outlineColor);

    list.AddDisc(centre, radius, pack(discColor));
    // The faint half-range ring needs no feather: its steps do not show.
    list.AddRing(centre, inner * 0.5f - 0.5f * s, inner * 0.5f + 0.5f * s, pack(gridColor));
    if (coneAngle > 0) {
        // The view's wedge: what the camera looks at, out to most of the range.
        constexpr int kArc = 13;
        Vec2 arc[kArc];
        const Vec2 d = v->HeadingFacing();
        const float mid = std::atan2(d.y, d.x), half = coneAngle * kPi / 360;
        for (int i = 0; i < kArc; ++i) {
            const float a = mid - half + 2 * half * float(i) / float(kArc - 1);
            arc[i] = centre + inner * 0.92f * Vec2(std::cos(a), std::sin(a));
        }
        list.AddFan(centre, arc, kArc, pack(coneColor), false);
    }

    // Blips in range first, under the rim; those pinned to it on top, pointing outward. Each
    // goes in by kind, soldiers under tanks under objectives, so a crowd never hides a goal.
    const float toScreen = v->radiusPixels > 0 ? inner / v->radiusPixels : 0;
    auto draw = [&](const MinimapPlace& p, MinimapIcon icon) {
        const std::uint32_t fill = pack(p.marker->color);
        const float size = p.size * s;
        const float len = glm::length(p.position);
        const Vec2 out = len > 1e-5f ? p.position / len : Vec2(0, 1);
        // An icon near the edge stays whole inside the rim.
        const float reach = std::max(0.0f, inner - size * 0.6f - border);
        Vec2 at = centre + out * std::min(len * toScreen, reach);
        if (!p.inRange) {
            at = centre + out * std::max(0.0f, inner - size * 0.5f - 4 * s);
            // A pointer from just inside the rim to its outer edge.
            const Placer base{centre + out * (inner - 3 * s), out, 1};
            const Vec2 pointer[] = {base(0, rim + 3 * s), base(5 * s, 0), base(-5 * s, 0)};
            list.AddFan(base(0, 0), pointer, 3, fill);
        }
        Icon(list, icon, at, p.facing, size, border, outline, fill);
    };
    // One visit of the markers; the layers then read the list kept between frames (it only
    // grows, so a steady frame allocates nothing).
    blips_.clear();
    v->ForEachBlip([&](const MinimapPlace& p) {
        MinimapIcon icon;
        if (!MinimapIconByName(p.marker->icon, icon)) icon = MinimapIcon::Dot;
        blips_.push_back({p, icon});
    });
    auto layer = [&](bool inRange) {
        for (MinimapIcon kind :
             {MinimapIcon::Dot, MinimapIcon::Tank, MinimapIcon::Objective, MinimapIcon::Star})
            for (const Blip& b : blips_)
                if (b.place.inRange == inRange && b.icon == kind) draw(b.place, b.icon);
    };
    layer(true);
    list.AddRing(centre, inner, radius, pack(rimColor), 0, feather);
    layer(false);

    if (arrowSize > 0) {
        // The player: an arrow head with a notched tail, its centre on the map's.
        static constexpr Vec2 arrow[] = {{0, 0.6f}, {0.38f, -0.4f}, {0, -0.2f}, {-0.38f, -0.4f}};
        Shape(list, {centre, v->TargetFacing(), arrowSize * s}, arrow, border, outline,
              pack(arrowColor));
    }
}

}  // namespace tf
