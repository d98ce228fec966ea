#pragma once
// The humanoid bone map: the bones the game and the inverse-kinematics solver ask for by role.
// A skeleton is a transform hierarchy below the animated object; each role is found by its
// default name anywhere below the object (depth first), unless the controller's `boneMap`
// names a path for it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Transform;

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LeftEye,
    RightEye,
    Count
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// "Hips", "LeftUpperArm"... (the enumerator's name).
std::string_view HumanBoneName(HumanBone b);
// Count when the name is not a bone role.
HumanBone HumanBoneFromName(std::string_view name);

// One authored override: the role and the path of its transform below the animated object.
struct BoneMapping {
    std::string bone;
    std::string path;

    template <class T>
    static void Describe(T& t) {
        t.Field("bone", &BoneMapping::bone).Field("path", &BoneMapping::path);
    }
};

using BoneTable = std::array<Transform*, kHumanBoneCount>;

// Resolves every role below `root`; absent roles are nullptr. Problems with the overrides
// (unknown role, missing path) are appended to `problems`.
BoneTable ResolveHumanBones(Transform& root, const std::vector<BoneMapping>& overrides,
                            std::vector<std::string>& problems);

// The first transform named `name` below `root` (depth first, `root` excluded).
Transform* FindDescendant(Transform& root, std::string_view name);

}  // namespace tf
