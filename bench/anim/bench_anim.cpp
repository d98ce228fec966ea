// One animation step of a crowd of soldiers: 20-bone humanoids running a two-layer
// controller (a three-clip locomotion blend under an upper-body layer, mid cross-fade on the
// upper layer half of the time) with both hands and the look-at solved every frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_library.h"
#include "platform/anim/anim_registry.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_types.h"
#include "platform/core/engine.h"

namespace tf {
namespace {

// Sets the whole pose request anew on each IK pass: one look-at, both hands and both elbow hints.
// The pass uses anim without a check, so it must be set before the first Animate call.
class AimAtPoint final : public Behaviour {
public:
    AnimationController* anim = nullptr;
    // Handed on as it is, not through TransformPoint like the hand targets, so soldiers given the
    // same value turn to one shared point.
    Vec3 look{0};
    void OnIKPass(int) override {
        Transform& t = transform();
        anim->SetLookAtWeight(1, 0.8f, 1, 1, 0.5f);
        anim->SetLookAtPosition(look);
        // Hand targets are offsets in the soldier's own space, so they follow it across the grid.
        // At rest the right upper arm sits at (0.2, 1.5, 0), which puts this target about 0.48
        // away, within the arm's length of 0.6.
        anim->SetIKPosition(AvatarGoal::RightHand, t.TransformPoint({0.25f, 1.35f, 0.45f}));
        anim->SetIKPositionWeight(AvatarGoal::RightHand, 1);
        anim->SetIKRotation(AvatarGoal::RightHand, t.rotation());
        anim->SetIKRotationWeight(AvatarGoal::RightHand, 1);
        anim->SetIKPosition(AvatarGoal::LeftHand, t.TransformPoint({0.05f, 1.35f, 0.7f}));
        anim->SetIKPositionWeight(AvatarGoal::LeftHand, 1);
        // The hints lie outside and below the hands (height 1.0 against 1.35), which asks for
        // elbows that bend out and down.
        anim->SetIKHintPosition(AvatarHint::LeftElbow, t.TransformPoint({-0.5f, 1.0f, 0.3f}));
        anim->SetIKHintPositionWeight(AvatarHint::LeftElbow, 1);
        anim->SetIKHintPosition(AvatarHint::RightElbow, t.TransformPoint({0.5f, 1.0f, 0.0f}));
        anim->SetIKHintPositionWeight(AvatarHint::RightElbow, 1);
    }
};

// A clip swinging the listed bones (rotation keys at 0, half and full length).
std::string SwingClip(float length, float degrees, const std::vector<std::string>& paths) {
    std::string s =
        "{\"loop\": true, \"length\": " + std::to_string(length) + ", \"transforms\": [";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // snprintf cuts an entry that does not fit, and a cut entry is broken JSON. The longest
        // path used here has 58 characters, so entries stay well below 256.
        char buf[256];
        // Neighbours in the list swing in opposition. In the leg list the left bones have odd
        // places and the right ones even, so the legs move against each other.
        float a = (i % 2 ? -1.0f : 1.0f) * degrees;
        // The last key repeats the first, so the loop closes without a jump: length 2 and 3
        // degrees give 3 at 0, -3 at 1 and 3 at 2.
        std::snprintf(
            buf, sizeof buf,
            "%s{\"path\": \"%s\", \"rotation\": [[0, %g, 0, 0], [%g, %g, 0, 0], [%g, %g, 0, 0]]}",
            i ? "," : "", paths[i].c_str(), a, length / 2, -a, length, a);
        s += buf;
    }
    return s + "]}";
}

// The paths start below the soldier's root and spell out the hierarchy that Humanoid builds; a
// bone renamed there must be renamed here too.
void BuildContent() {
    const std::vector<std::string> legs = {"Hips",
                                           "Hips/LeftUpperLeg",
                                           "Hips/RightUpperLeg",
                                           "Hips/LeftUpperLeg/LeftLowerLeg",
                                           "Hips/RightUpperLeg/RightLowerLeg",
                                           "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
                                           "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
                                           "Hips/Spine",
                                           "Hips/Spine/Chest",
                                           "Hips/Spine/Chest/Neck"};
    // Shares no bone with the list above. Together they swing 16 of the 20 bones; the head, the
    // hands and the weapon have no keys of their own.
    const std::vector<std::string> arms = {
        "Hips/Spine/Chest/LeftShoulder",
        "Hips/Spine/Chest/RightShoulder",
        "Hips/Spine/Chest/LeftShoulder/LeftUpperArm",
        "Hips/Spine/Chest/RightShoulder/RightUpperArm",
        "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm",
        "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm"};
    std::vector<std::string> errors;
    auto& lib = AnimLibrary::Get();
    lib.AddClipText("idle", SwingClip(2.0f, 3, legs), errors);
    lib.AddClipText("walk", SwingClip(1.1f, 15, legs), errors);
    lib.AddClipText("run", SwingClip(0.7f, 30, legs), errors);
    lib.AddClipText("aim", SwingClip(1.0f, 5, arms), errors);
    lib.AddClipText("reload", SwingClip(1.5f, 40, arms), errors);
    // Only the base layer asks for IK. Reload starts on its trigger, while the way back to Aim has
    // no condition, just an exit time, so one trigger gives two cross-fades.
    lib.AddControllerText("crowd", R"({
      "parameters": {"Forward": "float", "Reload": "trigger"},
      "layers": [
        {"name": "Base", "ik": true, "states": {"Locomotion": {"blend": "Forward", "motions": [
            {"clip": "idle", "threshold": 0}, {"clip": "walk", "threshold": 0.5},
            {"clip": "run", "threshold": 1}]}}},
        {"name": "Upper", "weight": 1, "states": {"Aim": {"clip": "aim"}, "Reload": {"clip": "reload"}},
         "transitions": [
            {"from": "Aim", "to": "Reload", "when": ["Reload"], "duration": 0.5},
            {"from": "Reload", "to": "Aim", "exitTime": 0.9, "duration": 0.5}]}
      ]})",
                          errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
}

// Builds the rest pose with arms straight out to the sides: hips at height 1, head at 1.65, feet
// at 0.1.
SceneObject& Humanoid(Scene& scene, Vec3 at) {
    SceneObject& root = scene.CreateObject("Soldier");
    root.transform().SetPosition(at);
    auto bone = [&](const char* n, Transform& parent, Vec3 local) -> Transform& {
        Transform& t = scene.CreateObject(n, &parent).transform();
        t.SetLocalPosition(local);
        return t;
    };
    Transform& hips = bone("Hips", root.transform(), {0, 1, 0});
    Transform& spine = bone("Spine", hips, {0, 0.1f, 0});
    Transform& chest = bone("Chest", spine, {0, 0.2f, 0});
    Transform& neck = bone("Neck", chest, {0, 0.25f, 0});
    bone("Head", neck, {0, 0.1f, 0});
    for (int side = 0; side < 2; ++side) {
        // Mirrors the x offsets, so one set of numbers serves both sides; left is negative.
        float s = side == 0 ? -1.0f : 1.0f;
        std::string p = side == 0 ? "Left" : "Right";
        Transform& sh = bone((p + "Shoulder").c_str(), chest, {0.1f * s, 0.2f, 0});
        Transform& ua = bone((p + "UpperArm").c_str(), sh, {0.1f * s, 0, 0});
        Transform& la = bone((p + "LowerArm").c_str(), ua, {0.3f * s, 0, 0});
        Transform& hand = bone((p + "Hand").c_str(), la, {0.3f * s, 0, 0});
        if (side == 1) bone("Weapon", hand, {0.1f, 0, 0});
        Transform& ul = bone((p + "UpperLeg").c_str(), hips, {0.1f * s, 0, 0});
        Transform& ll = bone((p + "LowerLeg").c_str(), ul, {0, -0.45f, 0});
        bone((p + "Foot").c_str(), ll, {0, -0.45f, 0});
    }
    return root;
}

void BM_AnimateCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RegisterCoreTypes();
    RegisterAnimTypes();
    // The library is shared and the benchmark library may call this function several times, so
    // each call starts from an empty one.
    AnimLibrary::Get().Clear();
    BuildContent();
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<AnimationController*> controllers;
    for (int i = 0; i < count; ++i) {
        // Rows of ten, 2 apart: soldier 37 stands at x 14, z 6.
        SceneObject& s = Humanoid(scene, Vec3((i % 10) * 2.0f, 0, (i / 10) * 2.0f));
        auto& c = s.AddComponent<AnimationController>();
        c.controller = "crowd";
        auto& aim = s.AddComponent<AimAtPoint>();
        // This pointer and the list below are kept while more soldiers are added, so a component's
        // address must not change.
        aim.anim = &c;
        aim.look = Vec3(10, 1.6f, 40);
        // Gives 0, 0.25, 0.5, 0.75 and 1 in turn: two in five lie between thresholds and mix two
        // clips, the others sit right on one.
        c.SetFloat("Forward", (i % 5) * 0.25f);
        if (i % 2) c.SetTrigger("Reload");
        controllers.push_back(&c);
    }
    // Without this check, a crowd that never registered would be timed as a very cheap step.
    auto* reg = scene.FindExtension<AnimRegistry>();
    if (!reg || reg->controllers.size() != controllers.size()) {
        state.SkipWithError("controllers were not switched on");
        return;
    }
    // Called directly and not added to the engine, so no other system's work is in the figure.
    AnimationSystem system;
    const float dt = 1.0f / 60.0f;
    system.Animate(scene, dt);  // binds everything
    int frame = 0;
    for (auto _ : state) {
        system.Animate(scene, dt);
        // Once per second of animated time the even soldiers are triggered; the odd ones had their
        // trigger at the start.
        if (++frame % 60 == 0)
            for (std::size_t i = 0; i < controllers.size(); i += 2)
                controllers[i]->SetTrigger("Reload");
    }
    state.counters["humanoids"] = count;
    // Counts soldiers, not steps, so the items rate is soldiers animated per second.
    state.SetItemsProcessed(state.iterations() * count);
}
// The time shown is for the whole crowd of 100; divide by 100 for one soldier.
BENCHMARK(BM_AnimateCrowd)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
