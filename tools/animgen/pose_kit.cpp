#include "pose_kit.h"

#include <algorithm>
#include <cmath>

namespace tf::animgen {

// ---- Pose pieces. Angles in degrees; for the limbs (which hang along -Y) a negative X swings
// forward, for the trunk (which points up) a positive X leans forward.

// One leg: thigh pitch and roll, knee bend; the foot stays level plus `toe`.
void Leg(Pose& p, int side, float thigh, float knee, float roll, float toe) {
    const int up = side ? kRUpperLeg : kLUpperLeg;
    p.euler[up] = {thigh, 0, roll};
    p.euler[up + 1] = {knee, 0, 0};
    p.euler[up + 2] = {-(thigh + knee) + toe, 0, -roll};
}

// Trunk lean (forward positive) and twist (to the right positive), spread over spine and chest;
// the head keeps looking ahead by `headKeep` of it.
void Trunk(Pose& p, float lean, float twist, float side, float headKeep) {
    p.euler[kSpine] = {lean * 0.5f, twist * 0.5f, side * 0.5f};
    p.euler[kChest] = {lean * 0.5f, twist * 0.5f, side * 0.5f};
    p.euler[kHead] = {-lean * headKeep, -twist * headKeep, -side * headKeep};
}

// Crouch by `a` (0 standing .. 1 low squat), weight over the feet.
void Crouch(Pose& p, float a) {
    Leg(p, 0, -85 * a, 115 * a, -4 * a);
    Leg(p, 1, -75 * a, 105 * a, 4 * a);
    p.hips.z = -0.1f * a;
}

// Hands hanging, swinging by `swing` (the left arm back when positive).
void LooseArms(Pose& p, float swing, float bend) {
    p.euler[kLUpperArm] = {swing, 0, -7};
    p.euler[kLLowerArm] = {-bend - std::max(0.0f, -swing) * 0.8f, 0, 0};
    p.euler[kRUpperArm] = {-swing, 0, 7};
    p.euler[kRLowerArm] = {-bend - std::max(0.0f, swing) * 0.8f, 0, 0};
}

GeneratedClip Sampled(std::string name, bool loop, float length, int samples, const PoseAt& at,
                      std::vector<int> bones) {
    GeneratedClip c;
    c.name = std::move(name);
    c.loop = loop;
    c.length = length;
    c.bones = std::move(bones);
    for (int i = 0; i <= samples; ++i) {
        const float u = static_cast<float>(i) / samples;
        // A loop's last key repeats its first exactly, so the cycle closes.
        c.keys.emplace_back(u * length, at(loop && i == samples ? 0.0f : u));
    }
    return c;
}

// Eased 0 -> 1 -> 0 over the phase window [a, b] with plateaus: rises over [a, a+r], holds,
// falls over [b-r, b].
float Window(float u, float a, float b, float r) {
    auto s = [](float x) { return x <= 0 ? 0.0f : x >= 1 ? 1.0f : x * x * (3 - 2 * x); };
    return s((u - a) / r) * (1 - s((u - (b - r)) / r));
}

// A gait: legs swinging by `stride` degrees, knees lifting by `lift`, at cycle phase u.
void Gait(Pose& p, float u, float stride, float lift, float kneeBase, float crouch) {
    for (int side = 0; side < 2; ++side) {
        const float phi = 2 * kPi * u + (side ? kPi : 0);
        const float thigh = -stride * std::sin(phi) - 85 * crouch * (side ? 0.88f : 1.0f);
        const float knee = kneeBase + lift * std::max(0.0f, std::cos(phi)) + 110 * crouch;
        Leg(p, side, thigh, knee, (side ? 4.0f : -4.0f) * crouch);
    }
    p.hips.z = -0.1f * crouch;
}

// A sideways or backward step at phase u: `dir` is the step direction (x right, z forward).
void Step(Pose& p, float u, Vec2 dir, float crouch) {
    for (int side = 0; side < 2; ++side) {
        const float phi = 2 * kPi * u + (side ? kPi : 0);
        const float s = std::sin(phi);
        const float lifting = std::max(0.0f, std::cos(phi));
        const float thigh = -22 * dir.y * s - 85 * crouch * (side ? 0.88f : 1.0f);
        const float roll = 14 * dir.x * s + (side ? 4.0f : -4.0f) * (0.4f + crouch);
        Leg(p, side, thigh, 6 + 30 * lifting + 110 * crouch, roll);
    }
    p.hips.z = -0.1f * crouch;
}

// The rifle pose on top of a body pose: shoulders set, trunk bladed slightly, hands on it.
Pose Armed(Pose p, const Vec3& aim) {
    p.euler[kLShoulder] = {0, -8, 0};
    p.Ground();
    p.HoldRifle(aim);
    return p;
}

Pose Grounded(Pose p) {
    p.Ground();
    return p;
}

GeneratedClip Loop(std::string name, float length, const PoseAt& at) {
    return Sampled(std::move(name), true, length, 12, at);
}

}  // namespace tf::animgen
