/*
 * Keeps enabled cameras listed in their scene's RenderWorld and converts points between world,
 * viewport and screen space. Viewport x and y run from 0 to 1 across the camera's own rectangle,
 * screen x and y are pixels, and z is the distance along the camera's forward axis in both. Screen
 * conversions go through the viewport ones, so the projection and its inverse must share the same
 * rectangle and field of view.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"

namespace tf {

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    RenderWorld* world = engine->scene().FindExtension<RenderWorld>();
    if (!world || world->cameras.empty()) return nullptr;
    for (Camera* c : world->cameras)
        if (c->object().CompareTag("MainCamera")) return c;
    // Without a tagged camera the first in the list serves.
    return world->cameras.front();
}

void Camera::OnEnable() { RenderWorld::Add(scene().Extension<RenderWorld>().cameras, this); }
void Camera::OnDisable() {
    // Looks the world up without relying on it being there, unlike OnEnable.
    if (auto* w = scene().FindExtension<RenderWorld>()) RenderWorld::Remove(w->cameras, this);
}

Vec4 Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped, not the size: x 0.75 with width 0.5 on an 800 pixel screen gives x
    // 600, width 200. The one-pixel minimum below keeps aspect() and ScreenToViewportPoint from
    // dividing by zero.
    float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f),
          y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1.0f), std::max((y1 - y0) * h, 1.0f)};
}

float Camera::aspect() const {
    Vec4 r = pixelRect();
    return r.z / r.w;
}

Mat4 Camera::viewMatrix() const {
    // The world is left-handed with +Z forward; GL eye space looks down -Z. Mirroring Z after
    // the inverse camera pose turns one into the other.
    const Transform& t = transform();
    Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
    float n = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 uses a far of
    // 0.3003.
    float f = std::max(farClipPlane, n * 1.001f);
    return glm::perspective(fov, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 clip = viewProjection() * Vec4(world, 1);
    float depthAlong = glm::dot(world - transform().position(), transform().forward());
    // A point level with the camera has no projection, so the centre stands in for a division by
    // zero.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, depthAlong};
    Vec2 ndc = Vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAlong};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    Vec4 r = pixelRect();
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Left unnormalized with a forward part of 1, so multiplying by a depth moves exactly that far
// forward. With a 90 degree field of view and aspect 2, viewport (1, 0.5) gives local (2, 0, 1).
Vec3 Camera::ViewportDirection(float vx, float vy) const {
    float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    Vec3 local{(vx * 2 - 1) * tanHalf * aspect(), (vy * 2 - 1) * tanHalf, 1};
    return transform().rotation() * local;
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    return transform().position() + ViewportDirection(v.x, v.y) * v.z;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

ViewRay Camera::ViewportPointToRay(const Vec3& v) const {
    Vec3 d = ViewportDirection(v.x, v.y);
    ViewRay ray;
    // Uses the unnormalized direction to land on the near plane; normalizing first would fall
    // short off-centre.
    ray.origin = transform().position() + d * std::max(nearClipPlane, 0.0f);
    ray.direction = glm::normalize(d);
    return ray;
}

ViewRay Camera::ScreenPointToRay(const Vec3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

void Camera::Describe(TypeInfo<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
}

namespace {
// Indexed by the CameraClear value, so the order must match the enum.
constexpr const char* kClearNames[] = {"Sky", "SolidColor", "DepthOnly"};
}

void CodecTraits<CameraClear>::Read(const Value& v, CameraClear& out, ReadContext& ctx) {
    if (v.IsString()) {
        for (int i = 0; i < 3; ++i) {
            if (v.AsString() == kClearNames[i]) {
                out = static_cast<CameraClear>(i);
                return;
            }
        }
    }
    ctx.Error(v.line(), "expected a clear mode (Sky, SolidColor or DepthOnly)");
}

Value CodecTraits<CameraClear>::Write(const CameraClear& in) {
    return Value(kClearNames[static_cast<int>(in)]);
}

}  // namespace tf
