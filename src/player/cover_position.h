#pragma once
// The marker on every cover object: the path the player slides along, its cached length, the
// height class and which ends are blocked. The object also carries the collider that the cover
// search hits.
#include "platform/core/reflect_fwd.h"
#include "platform/curves/bezier_curve.h"

namespace tf {

enum class CoverType { full = 0, half = 1 };

class CoverPosition : public Behaviour {
public:
    // The first Bezier path among the object's descendants (the object included), found at
    // start; absent when the cover has none (such a cover cannot be entered).
    Ref<BezierCurve> curvePath;
    bool blockPos1 = false;  // the start of the path (fraction 0) is blocked
    bool blockPos2 = false;  // the end of the path (fraction 1) is blocked
    float length = 0;        // world units, cached at start; 0 without a path
    CoverType coverType = CoverType::full;

    void OnStart() override;

    static void Describe(TypeInfo<CoverPosition>& t);
};

}  // namespace tf
