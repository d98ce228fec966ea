#pragma once
// Maths types of the whole game: GLM vectors and quaternions in a left-handed world,
// +X right, +Y up, +Z forward (the renderer flips Z for OpenGL). Euler angles are degrees,
// applied Z first, then X, then Y, so yaw (Y) is outermost: a "heading, pitch, roll" triple.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace tf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace axis

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 QuatToEuler(const Quat& q);
// Rotation about `axis` (need not be normalised) by `degrees`.
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::kUp);
// The shortest rotation taking direction `from` to direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);
// Unsigned angle in degrees between two directions.
float AngleBetween(const Vec3& a, const Vec3& b);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Spherical interpolation, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Rotates `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

float Clamp01(float v);
float Lerp(float a, float b, float t);             // t clamped to [0, 1]
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
float LerpAngle(float a, float b, float t);        // degrees, the short way round
float DeltaAngle(float current, float target);     // degrees, in (-180, 180]
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float InverseLerp(float a, float b, float v);

// An RGBA colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A set of layers 0..31 as a bit mask.
struct LayerMask {
    std::uint32_t value = 0;
    static constexpr LayerMask All() { return {0xffffffffu}; }
    static constexpr LayerMask Only(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const { return (value >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace tf
