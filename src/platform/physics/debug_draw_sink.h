#pragma once
// Where debug shapes go. The renderer implements this; physics and navigation only call it.
// Everything is in world space; colours are 0..1 RGBA.
#include "platform/core/math.h"

namespace tf {

class DebugDrawSink {
public:
    virtual ~DebugDrawSink() = default;
    virtual void Line(const Vec3& a, const Vec3& b, const Color& color) = 0;
    // An oriented box: centre, half extents along its own axes, rotation.
    virtual void Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                     const Color& color) = 0;
    virtual void Sphere(const Vec3& center, float radius, const Color& color) = 0;
};

}  // namespace tf
