/*
 * Answers length, position and direction queries on a smooth path by distance travelled. Each
 * query goes through Refresh, which rereads the control points and rebuilds a table of cumulative
 * lengths when they or the closed flag differ from the cached copy. GetPointAt looks its distance
 * up in that table and hands the segment and parameter to SegmentPoint, while GetDirectionAt takes
 * the difference of two such points.
 */
#include "platform/curves/bezier_curve.h"

#include <algorithm>

namespace tf {

std::vector<Vec3> BezierCurve::ControlPoints() const {
    std::vector<Vec3> out;
    const Transform& t = const_cast<BezierCurve*>(this)->transform();
    if (t.childCount() > 0) {
        for (Transform* c : t.children()) out.push_back(c->position());
    } else {
        for (const Vec3& p : points) out.push_back(t.TransformPoint(p));
    }
    return out;
}

void BezierCurve::SetClosed(bool c) { close = c; }

// Reads the cached points, so Refresh must have run and left at least one. Equal steps of u are
// not equal distances: on a straight 0 to 6 path the handles are 1 and 5, and u = 0.25 gives about
// 1.22, not 1.5.
Vec3 BezierCurve::SegmentPoint(std::size_t seg, float u) const {
    const auto& p = cachedPoints_;
    std::size_t n = p.size();
    auto at = [&](std::ptrdiff_t i) -> const Vec3& {
        std::ptrdiff_t m = static_cast<std::ptrdiff_t>(n);
        // The second modulo lifts negative indices: with 4 points, -1 becomes 3, the last point.
        if (cachedClosed_) return p[static_cast<std::size_t>(((i % m) + m) % m)];
        return p[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, m - 1))];
    };
    auto i = static_cast<std::ptrdiff_t>(seg);
    const Vec3& a = at(i);
    const Vec3& b = at(i + 1);
    // Handles from the neighbours (Catmull-Rom tangents); at an open end the neighbour is the
    // point itself, which keeps a two-point path straight.
    Vec3 h1 = a + (b - at(i - 1)) / 6.0f;
    Vec3 h2 = b - (at(i + 2) - a) / 6.0f;
    float v = 1 - u;
    return v * v * v * a + 3 * v * v * u * h1 + 3 * v * u * u * h2 + u * u * u * b;
}

void BezierCurve::Refresh() const {
    std::vector<Vec3> now = ControlPoints();
    // An empty table forces the first build even when there are no points to compare.
    if (now == cachedPoints_ && close == cachedClosed_ && !cumulative_.empty()) return;
    cachedPoints_ = std::move(now);
    cachedClosed_ = close;
    cumulative_.clear();
    length_ = 0;
    std::size_t n = cachedPoints_.size();
    if (n < 2) {
        cumulative_.push_back(0);
        return;
    }
    std::size_t segments = cachedClosed_ ? n : n - 1;
    // Entry s * 24 + k holds the distance at parameter k / 24 of segment s, so 3 open points give
    // 2 segments and 49 entries.
    cumulative_.reserve(segments * kSamplesPerSegment + 1);
    cumulative_.push_back(0);
    Vec3 prev = cachedPoints_[0];
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 q = SegmentPoint(s, static_cast<float>(k) / kSamplesPerSegment);
            length_ += glm::length(q - prev);
            cumulative_.push_back(length_);
            prev = q;
        }
    }
}

float BezierCurve::length() const {
    Refresh();
    return length_;
}

Vec3 BezierCurve::GetPointAt(float t) const {
    Refresh();
    std::size_t n = cachedPoints_.size();
    if (n == 0) return const_cast<BezierCurve*>(this)->transform().position();
    if (n == 1 || t <= 0) return cachedPoints_.front();
    if (t >= 1) return cachedClosed_ ? cachedPoints_.front() : cachedPoints_.back();
    if (length_ <= 0) return cachedPoints_.front();
    float target = t * length_;
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    // Starting at 1 keeps lo inside the table; t below 1 keeps the target within the last entry.
    std::size_t hi =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - cumulative_.begin()));
    std::size_t lo = hi - 1;
    float span = cumulative_[hi] - cumulative_[lo];
    float f = span > 0 ? (target - cumulative_[lo]) / span : 0;
    float param = (static_cast<float>(lo) + f) / kSamplesPerSegment;
    // If rounding lifts param to the segment count, the last segment is used with u = 1.
    // Otherwise, entry 30 plus half a step gives 30.5 / 24 = 1.27: segment 1, u = 0.27.
    std::size_t seg =
        std::min(static_cast<std::size_t>(param), cumulative_.size() / kSamplesPerSegment - 1);
    return SegmentPoint(seg, param - static_cast<float>(seg));
}

Vec3 BezierCurve::GetDirectionAt(float t) const {
    float len = length();
    // Samples lie 0.05 units to each side, capped at 0.01 of the path: length 10 gives 0.005,
    // length 2 the cap. At the ends the clamp leaves a one-sided difference, on closed paths too.
    float eps = len > 0 ? std::min(0.01f, 0.05f / len) : 0.01f;
    float a = std::clamp(t - eps, 0.0f, 1.0f), b = std::clamp(t + eps, 0.0f, 1.0f);
    Vec3 d = GetPointAt(b) - GetPointAt(a);
    float dl = glm::length(d);
    if (dl < 1e-6f) return const_cast<BezierCurve*>(this)->transform().forward();
    return d / dl;
}

void RegisterCurveTypes() { RegisterType<BezierCurve>("BezierCurve"); }

}  // namespace tf
