/*
 * Turns bone roles into transforms of a concrete skeleton. Roles and their text names are matched
 * through one name table, and a depth-first search by name fills the bone table. Authored path
 * overrides are applied last, so they win over the search.
 */
#include "platform/anim/humanoid_bones.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace tf {

namespace {
// Indexed by the enumerator's value, so the order must match HumanBone exactly; a swapped pair
// would silently map one role to another's bone.
constexpr std::string_view kNames[kHumanBoneCount] = {
    "Hips",          "Spine",         "Chest",        "Neck",          "Head",
    "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg",
    "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot",     "LeftEye",
    "RightEye"};
}  // namespace

std::string_view HumanBoneName(HumanBone b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : std::string_view("?");
}

HumanBone HumanBoneFromName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kNames[i] == name) return static_cast<HumanBone>(i);
    return HumanBone::Count;
}

// Each child is tested before its own subtree, and that subtree before the next sibling, so a deep
// match under the first child beats a direct second child.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->object().name() == name) return c;
        if (Transform* t = FindDescendant(*c, name)) return t;
    }
    return nullptr;
}

BoneTable ResolveHumanBones(Transform& root, const std::vector<BoneMapping>& overrides,
                            std::vector<std::string>& problems) {
    BoneTable table{};
    for (int i = 0; i < kHumanBoneCount; ++i) table[i] = FindDescendant(root, kNames[i]);
    for (const BoneMapping& m : overrides) {
        HumanBone b = HumanBoneFromName(m.bone);
        if (b == HumanBone::Count) {
            problems.push_back("unknown bone role '" + m.bone + "'");
            continue;
        }
        Transform* t = m.path.empty() ? &root : root.Find(m.path);
        if (!t) problems.push_back("bone " + m.bone + ": no transform at '" + m.path + "'");
        // Stored even when null: an override whose path fails clears the bone found by default
        // name.
        table[static_cast<int>(b)] = t;
    }
    return table;
}

}  // namespace tf
