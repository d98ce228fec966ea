#pragma once
// Hands the physics and navigation debug drawing to the renderer's debug overlay.
#include "platform/physics/debug_draw_sink.h"
#include "platform/render/debug_draw.h"

namespace tf {

class DebugDrawBridge final : public DebugDrawSink {
public:
    void Line(const Vec3& a, const Vec3& b, const Color& color) override {
        DebugDraw::Line(a, b, color);
    }
    void Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
             const Color& color) override {
        DebugDraw::Box(center, halfExtents, rotation, color);
    }
    void Sphere(const Vec3& center, float radius, const Color& color) override {
        DebugDraw::Sphere(center, radius, color);
    }
};

}  // namespace tf
