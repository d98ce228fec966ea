/*
 * Converts between Euler degrees, directions and quaternions, measures angles, and steps or blends
 * values toward a target. AngleAxis is the base of EulerToQuat, and QuatToEuler undoes that same
 * Y·X·Z product, so the order of the two must change together. Vectors too short to have a
 * direction are caught before they are divided by their length.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace tf {

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat EulerToQuat(const Vec3& d) {
    return AngleAxis(d.y, axis::kUp) * AngleAxis(d.x, axis::kRight) *
           AngleAxis(d.z, axis::kForward);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle such as -1e-9 rounds to exactly 360 after the addition above, which
    // would break the half-open range [0, 360).
    if (a >= 360.0f) a -= 360.0f;
    if (a == 0) a = 0;  // no "-0" in dumps
    return a;
}

Vec3 QuatToEuler(const Quat& qIn) {
    // R = Ry * Rx * Rz; read the angles back from the rotation matrix.
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    float sx = -m[2][1];              // row 1, column 2
    // Rounding can push the sine just past 1, and asin would then return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The limit is a pitch of about 89.2 degrees. Beyond it cos(x) nears zero and both atan2 calls
    // would work on noise. There (90, 30, 10) reads back as (90, 20, 0), the same rotation.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Also catches a zero `up`, which leaves nothing to normalise.
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.99f ? axis::kUp : axis::kRight, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-9f || lt < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return Quat(1, 0, 0, 0);
    // For opposite directions 1 + d and the cross product both vanish, so turn 180 degrees about a
    // perpendicular axis instead.
    if (d < -0.999999f) {
        Vec3 ortho = glm::cross(axis::kRight, a);
        if (glm::length(ortho) < 1e-6f) ortho = glm::cross(axis::kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(ortho));
    }
    Vec3 c = glm::cross(a, b);
    // This is the half-angle quaternion before scaling: at 90 degrees w = 1 and |c| = 1, which
    // normalise to cos 45 and sin 45.
    Quat q(1 + d, c.x, c.y, c.z);
    return glm::normalize(q);
}

float AngleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float AngleBetween(const Vec3& a, const Vec3& b) {
    float den = glm::length(a) * glm::length(b);
    if (den < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& ax) {
    float angle = AngleBetween(from, to);
    float s = glm::dot(ax, glm::cross(from, to));
    return s < 0 ? -angle : angle;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle < 1e-6f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float DeltaAngle(float current, float target) {
    // From 350 to 10: fmod gives -340, then +360 gives 20. From 10 to 350: 340, then -360 gives
    // -20.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return Clamp01((v - a) / (b - a));
}

}  // namespace tf
