#pragma once
// A camera: perspective projection, a viewport rectangle on the screen and a depth order.
// The renderer draws the scene through every camera that is on, lowest depth first.
//
// Coordinates: screen points are pixels from the bottom-left corner of the screen; viewport
// points are 0..1 across the camera's own rectangle (bottom-left 0, 0). In both, z is the
// distance in world units in front of the camera along its forward axis (negative behind).
#include <string>

#include "platform/core/reflect.h"

namespace tf {

// A half line: `direction` is a unit vector.
struct ViewRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear {
    Sky,         // the scene's sky material
    SolidColor,  // backgroundColor
    DepthOnly,   // keeps what lower-depth cameras drew (overlays, a scope view)
};

class Camera final : public Behaviour {
public:
    // Vertical field of view in degrees, 1..179.
    float fieldOfView = 60;
    // Distances in world units, 0 < near < far.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Viewport rectangle in screen fractions: x, y (bottom-left), width, height.
    Vec4 rect{0, 0, 1, 1};
    // Lower depth draws first.
    float depth = 0;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Layers drawn by this camera.
    LayerMask cullingMask = LayerMask::All();

    // The first camera that is on and tagged "MainCamera" in the engine's active scene, or
    // the first camera that is on at all; nullptr when there is none.
    static Camera* main();

    // ---- Sizes.
    // The viewport rectangle in pixels (x, y from the bottom-left, width, height), at least
    // one pixel wide and high.
    Vec4 pixelRect() const;
    float aspect() const;

    // ---- Matrices (OpenGL conventions: right-handed eye space, clip depth -1..1).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // ---- Projections.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Rays from the near plane through a viewport or screen point (z is ignored).
    ViewRay ViewportPointToRay(const Vec3& viewport) const;
    ViewRay ScreenPointToRay(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Camera>& t);

private:
    Vec3 ViewportDirection(float vx, float vy) const;  // world, not normalised, forward part 1
};

template <>
struct CodecTraits<CameraClear> {
    static std::string Name() { return "clear mode"; }
    static void Read(const Value& v, CameraClear& out, ReadContext& ctx);
    static Value Write(const CameraClear& in);
};

}  // namespace tf
