#include "platform/anim/ik_solver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace tf {

namespace {
constexpr float kEpsilon = 1e-6f;

// Rotates the bone in world space by `delta`.
void RotateWorld(Transform& bone, const Quat& delta) {
    bone.SetRotation(glm::normalize(delta * bone.rotation()));
}

// Any unit vector perpendicular to `n`.
Vec3 AnyPerpendicular(const Vec3& n) {
    Vec3 a = std::abs(n.y) < 0.9f ? axis::kUp : axis::kRight;
    return glm::normalize(glm::cross(n, a));
}

Quat Scaled(const Quat& q, float t) { return Slerp(Quat(1, 0, 0, 0), q, t); }
}  // namespace

void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const Vec3& goal,
                  float weight, const Vec3& hint, float hintWeight) {
    weight = Clamp01(weight);
    if (weight <= 0) return;
    Vec3 a = upper.position(), b = lower.position(), c = end.position();
    float la = glm::length(b - a), lb = glm::length(c - b);
    if (la < kEpsilon || lb < kEpsilon) return;
    Vec3 t = c + (goal - c) * weight;

    Vec3 toT = t - a;
    float d = glm::length(toT);
    if (d < kEpsilon) return;
    Vec3 n = toT / d;
    // Reachable range; a goal outside it is met as closely as the lengths allow.
    float dc = std::clamp(d, std::abs(la - lb) + 1e-5f, la + lb - 1e-5f);

    // The bend direction: perpendicular to the root-goal axis, toward the current elbow and
    // then toward the hint by its weight.
    auto perp = [&](const Vec3& p) {
        Vec3 v = p - a;
        v -= n * glm::dot(v, n);
        float len = glm::length(v);
        return len > kEpsilon ? v / len : Vec3(0);
    };
    Vec3 bend = perp(b);
    if (hintWeight > 0) {
        Vec3 h = perp(hint);
        if (glm::length(h) > 0) {
            if (glm::length(bend) == 0) bend = h;
            Vec3 mixed = bend + (h - bend) * Clamp01(hintWeight);
            bend = glm::length(mixed) > kEpsilon ? glm::normalize(mixed) : h;
        }
    }
    if (glm::length(bend) == 0) bend = AnyPerpendicular(n);

    // Law of cosines: distance of the elbow along the axis and away from it.
    float x = (la * la - lb * lb + dc * dc) / (2 * dc);
    float r = std::sqrt(std::max(0.0f, la * la - x * x));
    Vec3 elbow = a + n * x + bend * r;

    RotateWorld(upper, FromToRotation(b - a, elbow - a));
    Vec3 b2 = lower.position(), c2 = end.position();
    Vec3 endGoal = a + n * dc;
    RotateWorld(lower, FromToRotation(c2 - b2, endGoal - b2));
}

void AimBone(Transform& bone, const Vec3& localForward, const Vec3& target, float weight) {
    Vec3 dir = target - bone.position();
    if (glm::length(dir) < kEpsilon || weight <= 0) return;
    Vec3 cur = bone.rotation() * localForward;
    RotateWorld(bone, Scaled(FromToRotation(cur, glm::normalize(dir)), Clamp01(weight)));
}

void SolveLookAt(const LookAtChain& chain, const Vec3& bodyForward, const Vec3& target,
                 float weight, float bodyWeight, float headWeight, float clamp) {
    weight = Clamp01(weight);
    if (weight <= 0 || !chain.head) return;
    Transform& head = *chain.head;
    Vec3 lookFrom = head.position();
    Vec3 want = target - lookFrom;
    if (glm::length(want) < kEpsilon) return;
    want = glm::normalize(want);
    Vec3 fwd = glm::length(bodyForward) > kEpsilon ? glm::normalize(bodyForward) : axis::kForward;

    // Clamp the wanted direction to a cone around the body's forward.
    float maxAngle = 180.0f * (1.0f - Clamp01(clamp));
    float angle = AngleBetween(fwd, want);
    if (angle > maxAngle) {
        Vec3 axisOfTurn = glm::cross(fwd, want);
        if (glm::length(axisOfTurn) < kEpsilon) axisOfTurn = AnyPerpendicular(fwd);
        want = AngleAxis(maxAngle, axisOfTurn) * fwd;
    }

    // Each bone takes its share of what is left of the turn, so the last one present
    // finishes it (scaled by the group weights).
    struct Step {
        Transform* bone;
        float share;
    };
    Step steps[4] = {{chain.spine, 0.25f * bodyWeight},
                     {chain.chest, 0.3333f * bodyWeight},
                     {chain.neck, 0.5f * headWeight},
                     {chain.head, 1.0f * headWeight}};
    Vec3 current = head.rotation() * chain.headForward;
    Quat total = FromToRotation(current, want);
    Quat goalDir = Scaled(total, weight);
    Vec3 wantScaled = goalDir * current;
    for (const Step& s : steps) {
        if (!s.bone || s.share <= 0) continue;
        Vec3 cur = head.rotation() * chain.headForward;
        Quat rest = FromToRotation(cur, wantScaled);
        RotateWorld(*s.bone, Scaled(rest, std::min(s.share, 1.0f)));
    }
}

}  // namespace tf
