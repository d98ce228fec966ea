#pragma once
// A smooth path through control points, for cover lines and the vault and climb paths.
// The control points are the curve object's direct children, in child order, or, when it has
// none, the `points` field (positions local to the curve object). Between two points the path
// is a cubic Bezier segment whose handles follow the neighbouring points (so the path is
// smooth and passes through every point); with two points it is a straight line.
//
// Positions along the path are fractions of its length: PointAt(0.5) is half way along by
// distance, so moving the fraction at a steady rate moves at a steady speed.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class BezierCurve final : public Behaviour {
public:
    // Local positions used when the object has no children.
    std::vector<Vec3> points;
    // A closed path runs on from the last point back to the first.
    bool close = false;

    // World point at fraction t of the length; t <= 0 gives the first point, t >= 1 the last
    // (the first again when closed). A path with no points answers the object's position.
    Vec3 GetPointAt(float t) const;
    // Unit direction of travel at fraction t (forward of the object when undefined).
    Vec3 GetDirectionAt(float t) const;
    // Total length in world units; cached and recomputed when a point moved.
    float length() const;
    bool closed() const { return close; }
    void SetClosed(bool c);
    // World positions of the control points.
    std::vector<Vec3> ControlPoints() const;

    static void Describe(TypeInfo<BezierCurve>& t) {
        t.Field("points", &BezierCurve::points).Field("close", &BezierCurve::close);
    }

private:
    void Refresh() const;
    Vec3 SegmentPoint(std::size_t seg, float u) const;

    // Arc-length table: cumulative length at each sample, samples spread evenly in the curve
    // parameter over each segment.
    static constexpr int kSamplesPerSegment = 24;
    mutable std::vector<Vec3> cachedPoints_;
    mutable bool cachedClosed_ = false;
    mutable std::vector<float> cumulative_;
    mutable float length_ = 0;
};

void RegisterCurveTypes();

}  // namespace tf
