/*
 * Breaks shapes down into plain line segments and holds them, with the texts, in one process-wide
 * queue. Box and Sphere go through Line, which tests the switch and the cap per segment, so a
 * shape can be cut off partway when the queue fills. The renderer reads lines() and texts() first
 * and EndFrame ages the items afterwards; in the other order, items with zero seconds would vanish
 * undrawn.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {
struct Queue {
    std::vector<DebugDraw::LineItem> lines;
    std::vector<DebugDraw::TextItem> texts;
    bool enabled = true;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void DebugDraw::Line(const Vec3& a, const Vec3& b, const Color& color, float seconds) {
    Queue& q = Q();
    if (!q.enabled || q.lines.size() >= kMaxItems) return;
    q.lines.push_back({a, b, color, seconds});
}

void DebugDraw::Box(const Vec3& c, const Vec3& e, const Quat& r, const Color& color,
                    float seconds) {
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i)
        corner[i] = c + r * Vec3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
    // Edges join corners whose indices differ in one bit and start where that bit is clear, giving
    // 12 edges without duplicates: corner 5 (binary 101) only draws to 7.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(corner[i], corner[i | bit], color, seconds);
}

void DebugDraw::Sphere(const Vec3& c, float radius, const Color& color, float seconds) {
    constexpr int kSeg = 24;
    for (int plane = 0; plane < 3; ++plane) {
        Vec3 prev{0};
        for (int i = 0; i <= kSeg; ++i) {
            float a = 6.2831853f * i / kSeg;
            Vec3 p{0};
            p[plane] = std::cos(a) * radius;
            p[(plane + 1) % 3] = std::sin(a) * radius;
            // Point 0 only seeds prev, so a circle takes 24 segments and a sphere 72 queued lines.
            if (i > 0) Line(c + prev, c + p, color, seconds);
            prev = p;
        }
    }
}

void DebugDraw::Text(const Vec3& position, std::string text, const Color& color, float seconds) {
    Queue& q = Q();
    if (!q.enabled || q.texts.size() >= kMaxItems) return;
    q.texts.push_back({position, std::move(text), color, seconds});
}

void DebugDraw::SetEnabled(bool on) {
    Q().enabled = on;
    if (!on) Clear();
}
bool DebugDraw::enabled() { return Q().enabled; }
const std::vector<DebugDraw::LineItem>& DebugDraw::lines() { return Q().lines; }
const std::vector<DebugDraw::TextItem>& DebugDraw::texts() { return Q().texts; }

void DebugDraw::EndFrame(float elapsed) {
    auto expire = [elapsed](auto& list) {
        std::erase_if(list, [elapsed](auto& item) {
            // With 0.05 seconds left and 0.016 elapsed per call, an item goes on the fourth call.
            item.seconds -= elapsed;
            return item.seconds <= 0;
        });
    };
    expire(Q().lines);
    expire(Q().texts);
}

void DebugDraw::Clear() {
    Q().lines.clear();
    Q().texts.clear();
}

void DebugDraw::ResetStatics() {
    Clear();
    Q().enabled = true;
}

}  // namespace tf
