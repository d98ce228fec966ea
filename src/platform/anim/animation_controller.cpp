/*
 * Animates one object from a controller asset. The asset is loaded on first use, so parameters and
 * states can be set before the first evaluation. Each evaluation advances one machine per layer,
 * blends the samples they yield into a pose, publishes curve values as parameters, fires clip
 * events and finally runs the IK passes; each stage builds on the ones before. Parameters of every
 * kind are stored as floats, at the index their definition has in the asset. Replacing the asset
 * resets that state and makes the next evaluation bind again.
 */
#include "platform/anim/animation_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content_library.h"

#include "platform/anim/anim_library.h"
#include "platform/anim/anim_registry.h"
#include "platform/anim/clip_events.h"
#include "platform/anim/ik_solver.h"
#include "platform/anim/layer_machine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace tf {

AnimationController::AnimationController() = default;
AnimationController::~AnimationController() = default;

void AnimationController::Describe(TypeInfo<AnimationController>& t) {
    t.Field("controller", &AnimationController::controller)
        .CheckName([](const std::string& n) {
            return ContentLibrary::CheckNamedFile("anim/controllers", "animation controller", n);
        })
        .Field("speed", &AnimationController::speed)
        .Range(-kMaxStateSpeed, kMaxStateSpeed)
        .Field("boneMap", &AnimationController::boneMap)
        .Operation("Rebind", &AnimationController::Rebind)
        .DumpState([](const AnimationController& c) { return c.DumpState(); });
}

// Reads only what is already there: it does not trigger loading, so the result is an empty object
// until an asset is set.
Value AnimationController::DumpState() const {
    Value v = Value::MakeObject();
    const ControllerAsset* a = asset_.get();
    if (!a) return v;
    Value params = Value::MakeObject();
    for (std::size_t i = 0; i < a->params.size() && i < params_.size(); ++i) {
        const ParamDef& p = a->params[i];
        if (p.type == ParamType::Float)
            params.Set(p.name, Value(params_[i]));
        else if (p.type == ParamType::Int)
            params.Set(p.name, Value(static_cast<std::int64_t>(params_[i])));
        else
            params.Set(p.name, Value(params_[i] != 0));
    }
    v.Set("parameters", std::move(params));
    Value layers = Value::MakeArray();
    for (std::size_t l = 0; l < layers_.size() && l < a->layers.size(); ++l) {
        const LayerMachine& m = *layers_[l];
        const AnimStateInfo now = m.CurrentInfo(params_);
        Value layer = Value::MakeObject();
        layer.Set("layer", a->layers[l].name);
        layer.Set("state", std::string(now.name));
        layer.Set("normalizedTime", Value(now.normalizedTime));
        // These two keys exist only during a transition, so their absence means the layer rests in
        // one state.
        if (m.inTransition()) {
            layer.Set("next", std::string(m.NextInfo(params_).name));
            layer.Set("transitionProgress", Value(m.transitionProgress()));
        }
        if (l < layerWeights_.size()) layer.Set("weight", Value(layerWeights_[l]));
        layers.Push(std::move(layer));
    }
    v.Set("layers", std::move(layers));
    return v;
}

void AnimationController::OnEnable() {
    auto& reg = scene().Extension<AnimRegistry>();
    AnimRegistry::Add(reg.controllers, this);
}

void AnimationController::OnDisable() {
    // The registry may be missing here, and then there is nothing to leave.
    if (auto* reg = scene().FindExtension<AnimRegistry>())
        AnimRegistry::Remove(reg->controllers, this);
}

// Each distinct text is logged once per component. Evaluate can meet the same problem every frame
// and would otherwise flood the log.
void AnimationController::Report(const std::string& what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    LogWarning({"animation"}, "AnimationController on '", object().Path(), "': ", what);
}

void AnimationController::SetAsset(std::shared_ptr<const ControllerAsset> asset) {
    // While Evaluate runs, its samples point at clips held by the asset and its loops walk
    // layers_, so a swap would pull both away.
    if (evaluating_) return Report("a controller cannot be replaced from its own hooks or events");
    layers_.clear();  // they refer into the old asset
    asset_ = std::move(asset);
    // Set for an asset given directly as well, even a null one, so that EnsureAsset does not load
    // the named controller over it.
    loadTried_ = true;
    params_.clear();
    layerWeights_.clear();
    bound_ = false;
    if (!asset_) return;
    // One value per definition in the same order, so an index from FindParam works on params_
    // directly.
    for (const ParamDef& p : asset_->params) params_.push_back(p.defaultValue);
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < asset_->layers.size(); ++i) {
        layers_.push_back(std::make_unique<LayerMachine>(asset_->layers[i], static_cast<int>(i)));
        layers_.back()->CreateHooks(asset_->file, problems);
        // The base layer has full weight whatever its definition says, and SetLayerWeight refuses
        // to change it.
        layerWeights_.push_back(i == 0 ? 1.0f : asset_->layers[i].weight);
    }
    for (const auto& p : problems) LogWarning({"animation"}, p);
}

bool AnimationController::EnsureAsset() {
    if (!loadTried_) {
        // Set before the attempt, so a failed load is not repeated by each later call.
        loadTried_ = true;
        if (!controller.empty()) {
            std::vector<std::string> errors;
            auto a = AnimLibrary::Get().Controller(controller, errors);
            for (const auto& e : errors) LogWarning({"animation"}, e);
            if (a)
                SetAsset(a);
            else
                Report("controller '" + controller + "' could not be loaded");
        }
    }
    return asset_ != nullptr;
}

const ControllerAsset* AnimationController::asset() {
    EnsureAsset();
    return asset_.get();
}

// ---------------------------------------------------------------- parameters

int AnimationController::Param(std::string_view name, ParamType type) {
    // The typed setters and getters all look their parameter up here. On -1 the setters do nothing
    // and the getters return false or zero.
    if (!EnsureAsset()) return -1;
    int i = asset_->FindParam(name);
    if (i < 0) {
        Report("no parameter '" + std::string(name) + "'");
        return -1;
    }
    // The exception works one way only: SetBool and GetBool accept a trigger, but SetTrigger on a
    // bool is refused, and so is SetFloat on an int.
    ParamType have = asset_->params[i].type;
    // Bools and triggers share the switch-like calls; numbers must match their kind.
    bool ok = have == type || (type == ParamType::Bool && have == ParamType::Trigger);
    if (!ok) {
        Report("parameter '" + std::string(name) + "' is of another kind");
        return -1;
    }
    return i;
}

void AnimationController::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, ParamType::Bool); i >= 0) params_[i] = value ? 1.0f : 0.0f;
}
void AnimationController::SetInt(std::string_view name, int value) {
    if (int i = Param(name, ParamType::Int); i >= 0) params_[i] = static_cast<float>(value);
}
void AnimationController::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) return;  // parameters stay numbers; the last value stands
    if (int i = Param(name, ParamType::Float); i >= 0) params_[i] = value;
}
void AnimationController::SetFloat(std::string_view name, float value, float dampTime,
                                   float deltaTime) {
    int i = Param(name, ParamType::Float);
    if (i < 0 || !std::isfinite(value) || !std::isfinite(deltaTime)) return;
    // Without damping the value jumps to its target, which also keeps zero out of the division
    // below.
    if (dampTime <= 0) {
        params_[i] = value;
        return;
    }
    // Closes a share of the remaining gap that depends on elapsed time, so two half steps towards
    // a fixed target end where one full step does. With dampTime 0.5 and deltaTime 0.1, k is 1 -
    // e^-0.2, about 0.18, and a value going from 0 to 10 reaches about 1.8.
    float k = 1.0f - std::exp(-deltaTime / dampTime);
    params_[i] += (value - params_[i]) * k;
}
void AnimationController::SetTrigger(std::string_view name) {
    if (int i = Param(name, ParamType::Trigger); i >= 0) params_[i] = 1;
}
void AnimationController::ResetTrigger(std::string_view name) {
    if (int i = Param(name, ParamType::Trigger); i >= 0) params_[i] = 0;
}
bool AnimationController::GetBool(std::string_view name) {
    int i = Param(name, ParamType::Bool);
    return i >= 0 && params_[i] != 0;
}
int AnimationController::GetInt(std::string_view name) {
    int i = Param(name, ParamType::Int);
    return i >= 0 ? static_cast<int>(std::lround(params_[i])) : 0;
}
float AnimationController::GetFloat(std::string_view name) {
    int i = Param(name, ParamType::Float);
    return i >= 0 ? params_[i] : 0.0f;
}
bool AnimationController::HasParameter(std::string_view name) {
    return EnsureAsset() && asset_->FindParam(name) >= 0;
}

// ---------------------------------------------------------------- states

namespace {
struct Found {
    int layer = -1;
    int state = -1;
};
}  // namespace

// A negative layer searches them all and the lowest layer holding the state wins. A layer past the
// end matches nothing, and callers recognise the failure by the negative state.
static Found FindState(const ControllerAsset& a, std::string_view state, int layer) {
    for (int l = 0; l < static_cast<int>(a.layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        int s = a.layers[l].FindState(state);
        if (s >= 0) return {l, s};
    }
    return {};
}

void AnimationController::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureAsset()) return;
    Found f = FindState(*asset_, state, layer);
    if (f.state < 0) return Report("no state '" + std::string(state) + "'");
    layers_[f.layer]->RequestPlay(f.state, normalizedTime);
}

void AnimationController::CrossFade(std::string_view state, float normalizedDuration, int layer,
                                    float normalizedTimeOffset) {
    if (!EnsureAsset()) return;
    Found f = FindState(*asset_, state, layer);
    if (f.state < 0) return Report("no state '" + std::string(state) + "'");
    // The flag tells the machine the unit of the duration: false for normalized, true for the
    // seconds that CrossFadeInFixedTime passes.
    layers_[f.layer]->RequestCrossFade(f.state, normalizedDuration, false, normalizedTimeOffset);
}

void AnimationController::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                               float normalizedTimeOffset) {
    if (!EnsureAsset()) return;
    Found f = FindState(*asset_, state, layer);
    if (f.state < 0) return Report("no state '" + std::string(state) + "'");
    layers_[f.layer]->RequestCrossFade(f.state, seconds, true, normalizedTimeOffset);
}

AnimStateInfo AnimationController::GetCurrentStateInfo(int layer) {
    if (!EnsureAsset() || layer < 0 || layer >= layerCount()) return {};
    return layers_[layer]->CurrentInfo(params_);
}
AnimStateInfo AnimationController::GetNextStateInfo(int layer) {
    if (!EnsureAsset() || layer < 0 || layer >= layerCount()) return {};
    return layers_[layer]->NextInfo(params_);
}
bool AnimationController::IsInTransition(int layer) {
    return EnsureAsset() && layer >= 0 && layer < layerCount() && layers_[layer]->inTransition();
}
float AnimationController::GetTransitionProgress(int layer) {
    if (!EnsureAsset() || layer < 0 || layer >= layerCount()) return 0;
    return layers_[layer]->transitionProgress();
}
int AnimationController::layerCount() {
    return EnsureAsset() ? static_cast<int>(layers_.size()) : 0;
}
int AnimationController::GetLayerIndex(std::string_view name) {
    // layerCount() loads the asset and is 0 without one, so asset_ is not touched while null.
    // Check for -1 before passing the result to Play or CrossFade, which take a negative layer as
    // a search through all of them.
    for (int i = 0; i < layerCount(); ++i)
        if (asset_->layers[i].name == name) return i;
    return -1;
}
float AnimationController::GetLayerWeight(int layer) {
    return layer >= 0 && layer < layerCount() ? layerWeights_[layer] : 0.0f;
}
void AnimationController::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < layerCount()) layerWeights_[layer] = Clamp01(weight);
}

// ---------------------------------------------------------------- bones and binding

void AnimationController::EnsureBones() {
    if (bonesResolved_) return;
    bonesResolved_ = true;
    std::vector<std::string> problems;
    BoneTable table = ResolveHumanBones(transform(), boneMap, problems);
    for (int i = 0; i < kHumanBoneCount; ++i) bones_[i] = Ref<Transform>(table[i]);
    for (const auto& p : problems) Report(p);
    // Looking directions in each bone's own space, taken from the pose at binding: the
    // character faces its object's forward.
    Vec3 fwd = transform().forward();
    // Undoing the head's rotation expresses the facing direction in the head's own axes: rotating
    // headForward_ by the head's rotation at this moment gives fwd again. A head modelled 90
    // degrees off the body therefore still looks the right way. Without a head the old value
    // stays.
    if (Transform* head = table[static_cast<int>(HumanBone::Head)])
        headForward_ = glm::inverse(head->rotation()) * fwd;
    // Index 0 is the left eye and 1 the right, the same order SolveIK uses.
    for (int e = 0; e < 2; ++e)
        if (Transform* eye = table[static_cast<int>(e ? HumanBone::RightEye : HumanBone::LeftEye)])
            eyeForward_[e] = glm::inverse(eye->rotation()) * fwd;
}

// Works without an asset, since bones depend only on the hierarchy and boneMap. A bone that is
// unmapped or about to be destroyed gives null, so test the result on each call.
Transform* AnimationController::GetBoneTransform(HumanBone bone) {
    int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    EnsureBones();
    Transform* t = bones_[i].get();
    return t && !t->destroyRequested() ? t : nullptr;
}

// Needed after a change to boneMap, which is read only while bones are resolved. Only flags are
// cleared, so an Evaluate in progress keeps its bindings and the next one rebuilds them. Look
// directions are then taken from the pose of that moment.
void AnimationController::Rebind() {
    bound_ = false;
    bonesResolved_ = false;
}

// Compares by address. The index also fits bindings_, which Bind fills in step with clipKeys_.
// Evaluate uses the result unchecked and so relies on Bind having entered the clip of every
// motion.
int AnimationController::ClipIndex(const AnimClip* clip) const {
    for (std::size_t i = 0; i < clipKeys_.size(); ++i)
        if (clipKeys_[i] == clip) return static_cast<int>(i);
    return -1;
}

void AnimationController::Bind() {
    bound_ = true;
    EnsureBones();
    pose_ = PoseBuffer();
    clipKeys_.clear();
    bindings_.clear();
    // Every mapped bone is a target, so the IK of the last frame never leaks into this one.
    for (const Ref<Transform>& b : bones_)
        if (Transform* t = b.get()) pose_.TransformTarget(*t, PoseBuffer::Channel::Rotation);
    std::vector<std::string> problems;
    for (const LayerDef& l : asset_->layers)
        for (const StateDef& s : l.states)
            for (const Motion& m : s.motions) {
                // A clip used by several states or layers is bound once and they share the
                // binding.
                if (ClipIndex(m.clip.get()) >= 0) continue;
                clipKeys_.push_back(m.clip.get());
                bindings_.push_back(pose_.Bind(*m.clip, transform(), problems));
            }
    for (const auto& p : problems) Report(p);
}

// ---------------------------------------------------------------- evaluation

void AnimationController::Evaluate(float dt) {
    if (!EnsureAsset()) return;
    // Catches up after SetAsset or Rebind, both of which only clear the flag.
    if (!bound_) Bind();
    // Speed may be negative; time then runs backwards and no clip events fire.
    dt *= speed;
    evaluating_ = true;

    // These buffers keep their capacity between frames and are shared by all controllers on the
    // thread. A hook or event handler must therefore not call Evaluate itself, as that would clear
    // lists still in use.
    thread_local std::vector<MotionSample> samples;
    thread_local std::vector<std::size_t> layerEnds;
    samples.clear();
    layerEnds.clear();
    for (auto& layer : layers_) {
        // All layers append to one list, and layerEnds marks where each stops. Layers yielding 2,
        // 0 and 1 samples give ends 2, 2 and 3, so the second has an empty range.
        layer->Update(*this, params_, dt, samples);
        layerEnds.push_back(samples.size());
    }

    pose_.BeginPose(true);
    std::size_t begin = 0;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        pose_.BeginLayer();
        for (std::size_t i = begin; i < layerEnds[l]; ++i) {
            const MotionSample& s = samples[i];
            // Sample times count on across loops and LocalTime folds them back: time 5 in a
            // looping clip of length 2 is read at 1.
            pose_.Accumulate(bindings_[ClipIndex(s.clip)], s.clip->LocalTime(s.time), s.weight);
        }
        // The layer weight applies once to the layer's finished blend, not to each sample.
        pose_.EndLayer(layerWeights_[l]);
        begin = layerEnds[l];
    }
    // Has to come before events and IK: handlers see the new pose, and IK bends the bones from it.
    pose_.Apply();

    // Curves publish parameters, blended over the clips that carry them.
    begin = 0;
    thread_local std::vector<float> sum, wsum;
    sum.assign(params_.size(), 0.0f);
    wsum.assign(params_.size(), 0.0f);
    bool anyCurve = false;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        float lw = layerWeights_[l];
        for (std::size_t i = begin; i < layerEnds[l]; ++i) {
            const MotionSample& s = samples[i];
            for (const ParameterCurve& c : s.clip->parameters) {
                int p = asset_->FindParam(c.parameter);
                if (p < 0 || asset_->params[p].type != ParamType::Float) {
                    Report("clip '" + s.clip->name + "' drives '" + c.parameter +
                           "', which is not a float parameter");
                    continue;
                }
                float w = s.weight * lw;
                float v = c.keys.Sample(s.clip->LocalTime(s.time));
                if (!std::isfinite(v)) continue;  // a curve that overflowed drives nothing
                // Builds a weighted average over the clips that have the curve. Values 4 and 8 at
                // weights 0.25 and 0.75 give (1 + 6) / 1 = 7. If the second clip lacks the curve,
                // the result is 1 / 0.25 = 4, because a missing curve adds no weight and does not
                // pull towards zero.
                sum[p] += v * w;
                wsum[p] += w;
                anyCurve = true;
            }
        }
        begin = layerEnds[l];
    }
    // A parameter with no total weight, as when its layer is faded out, keeps its last value.
    // Otherwise the curve overrides what SetFloat wrote. The machines have already advanced, so
    // their transitions see the new value in the next Evaluate.
    if (anyCurve)
        for (std::size_t p = 0; p < params_.size(); ++p)
            if (wsum[p] > 0 && std::isfinite(sum[p] / wsum[p])) params_[p] = sum[p] / wsum[p];

    // Events, once every pose is written. Samples are copied out first: a handler may play
    // another state, which must not disturb this list.
    thread_local std::vector<const ClipEvent*> events;
    // The pointers lead into clips held by the asset, which SetAsset will not replace while
    // evaluating_ is set. Blend weight plays no part: a fading sample fires its events like a full
    // one.
    events.clear();
    for (const MotionSample& s : samples)
        s.clip->ForEachEventBetween(s.previous, s.time,
                                    [&](const ClipEvent& e) { events.push_back(&e); });
    for (const ClipEvent* e : events) FireEvent(*e);

    // With several IK layers each pass starts from the bones as the previous one left them.
    for (std::size_t l = 0; l < layers_.size(); ++l)
        if (asset_->layers[l].ik) RunIKPass(static_cast<int>(l));
    evaluating_ = false;
}

void AnimationController::FireEvent(const ClipEvent& e) {
    if (!FireClipEvent(object(), e)) Report("no component has the operation '" + e.function + "'");
}

// ---------------------------------------------------------------- inverse kinematics

void AnimationController::SetLookAtWeight(float weight, float bodyWeight, float headWeight,
                                          float eyesWeight, float clampWeight) {
    // The goal setters only record; SolveIK reads the values at the end of the pass. Weights are
    // held to 0..1, so 1.5 counts as 1.
    goals_.lookWeight = Clamp01(weight);
    goals_.bodyWeight = Clamp01(bodyWeight);
    goals_.headWeight = Clamp01(headWeight);
    goals_.eyesWeight = Clamp01(eyesWeight);
    goals_.clampWeight = Clamp01(clampWeight);
}
void AnimationController::SetLookAtPosition(const Vec3& p) { goals_.lookPosition = p; }
void AnimationController::SetIKPosition(AvatarGoal g, const Vec3& p) {
    goals_.goals[static_cast<int>(g)].position = p;
}
void AnimationController::SetIKRotation(AvatarGoal g, const Quat& r) {
    goals_.goals[static_cast<int>(g)].rotation = r;
}
void AnimationController::SetIKPositionWeight(AvatarGoal g, float w) {
    goals_.goals[static_cast<int>(g)].positionWeight = Clamp01(w);
}
void AnimationController::SetIKRotationWeight(AvatarGoal g, float w) {
    goals_.goals[static_cast<int>(g)].rotationWeight = Clamp01(w);
}
void AnimationController::SetIKHintPosition(AvatarHint h, const Vec3& p) {
    goals_.hints[static_cast<int>(h)].position = p;
}
void AnimationController::SetIKHintPositionWeight(AvatarHint h, float w) {
    goals_.hints[static_cast<int>(h)].weight = Clamp01(w);
}

void AnimationController::RunIKPass(int layer) {
    // Goals last for one pass and must be set again in each OnIKPass. Anything set earlier, such
    // as from a clip event, is wiped here.
    goals_.Reset();
    // The behaviours are listed first because an OnIKPass may add or remove components, which
    // would upset a loop over the object's own list.
    ikScratch_.clear();
    for (const auto& c : object().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) ikScratch_.push_back(b);
    // State is tested when a behaviour's turn comes, so one that an earlier hook switched off or
    // marked for destruction is skipped.
    for (Behaviour* b : ikScratch_)
        if (b != this && b->isActiveAndEnabled() && !b->destroyRequested()) b->OnIKPass(layer);
    SolveIK();
}

void AnimationController::SolveIK() {
    auto bone = [this](HumanBone b) { return GetBoneTransform(b); };
    if (goals_.lookWeight > 0) {
        LookAtChain chain{bone(HumanBone::Spine), bone(HumanBone::Chest), bone(HumanBone::Neck),
                          bone(HumanBone::Head), headForward_};
        SolveLookAt(chain, transform().forward(), goals_.lookPosition, goals_.lookWeight,
                    goals_.bodyWeight, goals_.headWeight, goals_.clampWeight);
        // Eyes follow the body and head, whose turning carries them along when they hang below the
        // head. The two weights multiply: 0.5 and 0.8 turn the eyes by 0.4.
        if (goals_.eyesWeight > 0)
            for (int e = 0; e < 2; ++e)
                if (Transform* eye = bone(e ? HumanBone::RightEye : HumanBone::LeftEye))
                    AimBone(*eye, eyeForward_[e], goals_.lookPosition,
                            goals_.lookWeight * goals_.eyesWeight);
    }
    struct Limb {
        HumanBone upper, lower, end;
    };
    // Rows follow the numeric order of AvatarGoal and AvatarHint, since the same index picks the
    // limb, its goal and its hint. Reordering one means reordering the others.
    static constexpr Limb kLimbs[4] = {
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot}};
    for (int g = 0; g < 4; ++g) {
        const IKGoals::Goal& goal = goals_.goals[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* u = bone(kLimbs[g].upper);
        Transform* l = bone(kLimbs[g].lower);
        Transform* e = bone(kLimbs[g].end);
        // Rotation needs only the end bone, while reaching a position needs all three.
        if (!e) continue;
        if (u && l && goal.positionWeight > 0)
            SolveTwoBone(*u, *l, *e, goal.position, goal.positionWeight, goals_.hints[g].position,
                         goals_.hints[g].weight);
        // Done after the reach, because bending the limb turns a hand or foot below it and would
        // spoil a rotation set earlier. The blend starts from the rotation the reach left; weight
        // 1 gives the goal's rotation.
        if (goal.rotationWeight > 0)
            e->SetRotation(Slerp(e->rotation(), goal.rotation, goal.rotationWeight));
    }
}

}  // namespace tf
