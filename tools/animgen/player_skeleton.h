#pragma once
// The soldier model's skeleton as the clip generator sees it: bone names, parents and rest
// offsets (the same as content/templates/SoldierModel.json), a pose of local Euler angles
// and a hips offset, and forward kinematics in model space (feet at the origin, facing +Z).
#include <array>
#include <string>

#include "platform/core/math.h"

namespace tf::animgen {

enum Bone {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLShoulder,
    kLUpperArm,
    kLLowerArm,
    kLHand,
    kRShoulder,
    kRUpperArm,
    kRLowerArm,
    kRHand,
    kLUpperLeg,
    kLLowerLeg,
    kLFoot,
    kRUpperLeg,
    kRLowerLeg,
    kRFoot,
    kBoneCount
};

struct BoneDef {
    const char* name;
    int parent;   // -1 for the hips (child of the model's root)
    Vec3 offset;  // rest local position
};

const BoneDef& Def(int bone);
// Path below the model's root: "Hips/Spine/Chest/...".
std::string BonePath(int bone);

// Heights of the rest pose (model space).
inline constexpr float kAnkleHeight = 0.08f;
inline constexpr float kUpperArm = 0.30f, kLowerArm = 0.27f;

struct Pose {
    std::array<Vec3, kBoneCount> euler{};  // local Euler degrees (Z, X, then Y)
    Vec3 hips{0, 0.98f, 0};                // local position of the hips

    // Model-space positions and rotations of every bone.
    struct World {
        std::array<Vec3, kBoneCount> position;
        std::array<Quat, kBoneCount> rotation;
    };
    World Solve() const;

    // Moves the hips up or down so the lower ankle is at ankle height.
    void Ground();
    // Bends the arm of `side` (0 left, 1 right) so the hand reaches `hand` (model space),
    // the elbow bending toward `elbowHint`. The shoulder bone keeps its angles.
    void ReachArm(int side, const Vec3& hand, const Vec3& elbowHint);
    // Where the rifle grips are when the weapon holder sits at the right shoulder and points
    // along `aim` (model space), as SoldierModel.json lays the rifle out.
    Vec3 RightGrip(const Vec3& aim = {0, 0, 1}) const;
    Vec3 LeftGrip(const Vec3& aim = {0, 0, 1}) const;
    // Both hands on the rifle at the shoulder.
    void HoldRifle(const Vec3& aim = {0, 0, 1});
    // The right hand on the pistol held out in front of the shoulder.
    void HoldPistol();
    // Both hands on the rocket launcher carried on the right shoulder, pointing ahead.
    void HoldLauncher();
};

}  // namespace tf::animgen
