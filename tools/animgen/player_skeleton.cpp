#include "player_skeleton.h"

#include <algorithm>
#include <cmath>

namespace tf::animgen {
namespace {

const BoneDef kBones[kBoneCount] = {
    {"Hips", -1, {0, 0.98f, 0}},
    {"Spine", kHips, {0, 0.10f, 0}},
    {"Chest", kSpine, {0, 0.18f, 0}},
    {"Neck", kChest, {0, 0.22f, 0}},
    {"Head", kNeck, {0, 0.08f, 0}},
    {"LeftShoulder", kChest, {-0.07f, 0.17f, 0}},
    {"LeftUpperArm", kLShoulder, {-0.12f, 0, 0}},
    {"LeftLowerArm", kLUpperArm, {0, -kUpperArm, 0}},
    {"LeftHand", kLLowerArm, {0, -kLowerArm, 0}},
    {"RightShoulder", kChest, {0.07f, 0.17f, 0}},
    {"RightUpperArm", kRShoulder, {0.12f, 0, 0}},
    {"RightLowerArm", kRUpperArm, {0, -kUpperArm, 0}},
    {"RightHand", kRLowerArm, {0, -kLowerArm, 0}},
    {"LeftUpperLeg", kHips, {-0.10f, -0.04f, 0}},
    {"LeftLowerLeg", kLUpperLeg, {0, -0.44f, 0}},
    {"LeftFoot", kLLowerLeg, {0, -0.42f, 0}},
    {"RightUpperLeg", kHips, {0.10f, -0.04f, 0}},
    {"RightLowerLeg", kRUpperLeg, {0, -0.44f, 0}},
    {"RightFoot", kRLowerLeg, {0, -0.42f, 0}},
};

// The rifle in the weapon holder's space (the holder sits at the right shoulder bone): the
// butt in the shoulder pocket, the sight up by the cheek, so the over-the-shoulder view sees
// the gun beside the head rather than hidden below the shoulder.
const Vec3 kRifleOrigin{0.06f, 0.04f, 0.1f};
const Vec3 kRightGrip{0, -0.06f, 0.16f};
const Vec3 kLeftGrip{-0.02f, -0.05f, 0.36f};
// The pistol out toward arm's length in front of the shoulder, the sight at the eye line.
const Vec3 kPistolOrigin{0.06f, 0.04f, 0.3f};
// The launcher on top of the shoulder, right of the head, a third of the tube behind it.
const Vec3 kLauncherOrigin{0.11f, -0.02f, -0.05f};
const Vec3 kLauncherRightGrip{0, -0.03f, 0.17f};
const Vec3 kLauncherLeftGrip{-0.02f, -0.03f, 0.38f};

// Euler angles (x, 0, z) turning the rest direction -Y of a limb bone onto `dir` (local).
Vec3 EulerForDown(Vec3 dir) {
    dir = glm::normalize(dir);
    const float z = std::asin(std::clamp(dir.x, -1.0f, 1.0f));
    const float x = std::atan2(-dir.z, -dir.y);
    return {x * kRad2Deg, 0, z * kRad2Deg};
}

}  // namespace

const BoneDef& Def(int bone) { return kBones[bone]; }

std::string BonePath(int bone) {
    std::string path = kBones[bone].name;
    for (int p = kBones[bone].parent; p >= 0; p = kBones[p].parent)
        path = std::string(kBones[p].name) + "/" + path;
    return path;
}

Pose::World Pose::Solve() const {
    World w;
    for (int b = 0; b < kBoneCount; ++b) {
        const int p = kBones[b].parent;
        const Vec3 offset = b == kHips ? hips : kBones[b].offset;
        const Quat local = EulerToQuat(euler[b]);
        if (p < 0) {
            w.position[b] = offset;
            w.rotation[b] = local;
        } else {
            w.position[b] = w.position[p] + w.rotation[p] * offset;
            w.rotation[b] = w.rotation[p] * local;
        }
    }
    return w;
}

void Pose::Ground() {
    const World w = Solve();
    const float low = std::min(w.position[kLFoot].y, w.position[kRFoot].y);
    hips.y += kAnkleHeight - low;
}

void Pose::ReachArm(int side, const Vec3& hand, const Vec3& elbowHint) {
    const int upper = side ? kRUpperArm : kLUpperArm;
    const int lower = side ? kRLowerArm : kLLowerArm;
    euler[upper] = euler[lower] = Vec3(0);
    World w = Solve();
    const Vec3 s = w.position[upper];
    Vec3 toHand = hand - s;
    float d = glm::length(toHand);
    const Vec3 u = d > 1e-5f ? toHand / d : Vec3(0, -1, 0);
    d = std::clamp(d, 0.05f, kUpperArm + kLowerArm - 0.001f);
    const float a = (kUpperArm * kUpperArm - kLowerArm * kLowerArm + d * d) / (2 * d);
    const float h = std::sqrt(std::max(0.0f, kUpperArm * kUpperArm - a * a));
    Vec3 bend = elbowHint - s;
    bend -= glm::dot(bend, u) * u;
    if (glm::length(bend) < 1e-5f) bend = Vec3(0, -1, 0) - glm::dot(Vec3(0, -1, 0), u) * u;
    bend = glm::normalize(bend);
    const Vec3 elbow = s + a * u + h * bend;
    const Vec3 wrist = s + d * u;

    const int parent = kBones[upper].parent;
    euler[upper] = EulerForDown(glm::inverse(w.rotation[parent]) * (elbow - s));
    w = Solve();
    euler[lower] = EulerForDown(glm::inverse(w.rotation[upper]) * (wrist - elbow));
}

static Vec3 GripAt(const Pose& pose, const Vec3& origin, const Vec3& grip, const Vec3& aim) {
    const Pose::World w = pose.Solve();
    const Quat holder = LookRotation(aim);
    return w.position[kRShoulder] + holder * (origin + grip);
}

Vec3 Pose::RightGrip(const Vec3& aim) const { return GripAt(*this, kRifleOrigin, kRightGrip, aim); }
Vec3 Pose::LeftGrip(const Vec3& aim) const { return GripAt(*this, kRifleOrigin, kLeftGrip, aim); }

void Pose::HoldRifle(const Vec3& aim) {
    const Pose::World w = Solve();
    const Vec3 chest = w.position[kChest];
    const Quat body = w.rotation[kChest];
    ReachArm(1, RightGrip(aim), chest + body * Vec3(0.45f, -0.35f, -0.1f));
    ReachArm(0, LeftGrip(aim), chest + body * Vec3(-0.35f, -0.45f, 0.1f));
}

void Pose::HoldPistol() {
    const Pose::World w = Solve();
    ReachArm(1, GripAt(*this, kPistolOrigin, kRightGrip, Vec3(0, 0, 1)),
             w.position[kChest] + w.rotation[kChest] * Vec3(0.45f, -0.35f, 0.0f));
}

void Pose::HoldLauncher() {
    const Vec3 aim{0, 0, 1};
    const Pose::World w = Solve();
    const Vec3 chest = w.position[kChest];
    const Quat body = w.rotation[kChest];
    // The right elbow drops under the grip, the left reaches across under the tube.
    ReachArm(1, GripAt(*this, kLauncherOrigin, kLauncherRightGrip, aim),
             chest + body * Vec3(0.35f, -0.45f, -0.05f));
    ReachArm(0, GripAt(*this, kLauncherOrigin, kLauncherLeftGrip, aim),
             chest + body * Vec3(-0.2f, -0.4f, 0.25f));
}

}  // namespace tf::animgen
