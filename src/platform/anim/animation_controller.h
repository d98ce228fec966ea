#pragma once
// The animation controller of a character: runs a controller file (parameters, layers of
// states with transitions, state hooks) on the transform hierarchy below its object, then the
// inverse-kinematics pass. Evaluated by AnimationSystem in the frame's animation step.
//
// Parameters are set and read by name; an unknown name is reported once in the log and reads
// as 0/false. Play and CrossFade take effect at the next evaluation, which also runs the state
// hooks, so hook order is always: enter, updates, exit.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/controller_asset.h"
#include "platform/anim/humanoid_bones.h"
#include "platform/anim/ik_goals.h"
#include "platform/anim/pose_buffer.h"
#include "platform/anim/state_hook.h"
#include "platform/core/component.h"
#include "platform/core/reflect_fwd.h"

namespace tf {

class LayerMachine;

class AnimationController final : public Behaviour {
public:
    AnimationController();
    ~AnimationController() override;

    // ---- Authored fields.
    std::string controller;            // controller file name under content/anim/controllers
    float speed = 1;                   // playback speed multiplier (the player's own time scale)
    std::vector<BoneMapping> boneMap;  // role -> path overrides of the default bone names

    // Uses `asset` instead of the named file (tests, tools). nullptr clears. Ignored (and
    // reported) when called from a hook or event of this controller.
    void SetAsset(std::shared_ptr<const ControllerAsset> asset);
    // The running controller; nullptr when none could be loaded.
    const ControllerAsset* asset();

    // ---- Parameters.
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Moves toward `value` with the time constant `dampTime` (s) over `deltaTime` (s).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name);
    int GetInt(std::string_view name);
    float GetFloat(std::string_view name);
    bool HasParameter(std::string_view name);

    // ---- States. `layer` -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Fades to `state` over `normalizedDuration` of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0);
    // Out-of-range layers give an empty info (name "").
    AnimStateInfo GetCurrentStateInfo(int layer);
    AnimStateInfo GetNextStateInfo(int layer);
    bool IsInTransition(int layer);
    // 0..1 through the running transition; 0 when there is none.
    float GetTransitionProgress(int layer);
    int layerCount();
    int GetLayerIndex(std::string_view name);  // -1 when absent
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);  // 0..1; the base layer is always 1

    // ---- Bones. nullptr when the skeleton has no such bone.
    Transform* GetBoneTransform(HumanBone bone);

    // ---- Inverse kinematics: call from OnIKPass.
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float eyesWeight = 0, float clampWeight = 0.5f);
    void SetLookAtPosition(const Vec3& worldPosition);
    void SetIKPosition(AvatarGoal goal, const Vec3& worldPosition);
    void SetIKRotation(AvatarGoal goal, const Quat& worldRotation);
    void SetIKPositionWeight(AvatarGoal goal, float weight);
    void SetIKRotationWeight(AvatarGoal goal, float weight);
    void SetIKHintPosition(AvatarHint hint, const Vec3& worldPosition);
    void SetIKHintPositionWeight(AvatarHint hint, float weight);
    const IKGoals& ikGoals() const { return goals_; }

    // ---- Driven by AnimationSystem: one update of `dt` scaled seconds.
    void Evaluate(float dt);
    // Forgets the binding to the hierarchy (after bones were added or removed).
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;

    // Parameters by name and each layer's current (and next) state, for the state dump. Empty
    // before a controller file was loaded; loads nothing itself.
    Value DumpState() const;

    static void Describe(TypeInfo<AnimationController>& t);

private:
    friend class LayerMachine;
    bool EnsureAsset();
    void EnsureBones();
    void Bind();
    int Param(std::string_view name, ParamType type);
    int ClipIndex(const AnimClip* clip) const;
    void RunIKPass(int layer);
    void SolveIK();
    void FireEvent(const ClipEvent& e);
    void Report(const std::string& what);

    std::shared_ptr<const ControllerAsset> asset_;
    bool loadTried_ = false;
    bool evaluating_ = false;  // hooks and events run inside Evaluate
    std::vector<float> params_;
    std::vector<std::unique_ptr<LayerMachine>> layers_;
    std::vector<float> layerWeights_;

    bool bound_ = false;
    bool bonesResolved_ = false;
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};  // weak: bones may be destroyed
    Vec3 headForward_{0, 0, 1};
    Vec3 eyeForward_[2] = {{0, 0, 1}, {0, 0, 1}};
    PoseBuffer pose_;
    std::vector<const AnimClip*> clipKeys_;
    std::vector<ClipBinding> bindings_;
    IKGoals goals_;
    std::vector<Behaviour*> ikScratch_;
    std::vector<std::string> reported_;
};

}  // namespace tf
