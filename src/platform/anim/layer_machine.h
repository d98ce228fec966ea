#pragma once
// The state machine of one controller layer: the current state, the transition in progress,
// the conditions and exit times that start transitions, and the state hooks.
#include <memory>
#include <vector>

#include "platform/anim/controller_asset.h"
#include "platform/anim/state_hook.h"

namespace tf {

class AnimationController;

// One clip of a state to sample this update.
struct MotionSample {
    const AnimClip* clip;
    float time;      // unwrapped clip seconds now
    float previous;  // unwrapped clip seconds at the previous update (for events)
    float weight;    // within the layer: state weight times blend weight
};

class LayerMachine {
public:
    LayerMachine(const LayerDef& def, int index);

    // Builds this instance's hook objects; problems are appended as "file:line: message".
    void CreateHooks(const std::string& file, std::vector<std::string>& problems);

    // Requests applied at the next Update (the last request wins).
    void RequestPlay(int state, float normalizedTime);
    void RequestCrossFade(int state, float duration, bool fixed, float offset);

    // Advances by `dt` seconds (controller speed applied), fires transitions (consuming
    // their triggers in `params`) and hooks, and lists what to sample.
    void Update(AnimationController& c, std::vector<float>& params, float dt,
                std::vector<MotionSample>& out);

    AnimStateInfo CurrentInfo(const std::vector<float>& params) const;
    AnimStateInfo NextInfo(const std::vector<float>& params) const;
    bool inTransition() const { return next_.state >= 0; }
    float transitionProgress() const;
    const LayerDef& def() const { return def_; }

private:
    struct Play {
        int state = -1;
        float time = 0;  // normalised
        float previous = 0;
        bool fresh = true;  // just entered: events at its start time are still due
    };
    struct Request {
        bool pending = false;
        bool fade = false;
        int state = -1;
        float duration = 0;
        bool fixed = false;
        float offset = 0;
    };

    float Length(int state, const std::vector<float>& params) const;
    float Speed(int state, const std::vector<float>& params) const;
    AnimStateInfo Info(const Play& p, const std::vector<float>& params) const;
    bool Passes(const TransitionDef& t, const std::vector<float>& params) const;
    void Begin(AnimationController& c, int state, float offset, float seconds,
               const std::vector<float>& params);
    void Finish(AnimationController& c, const std::vector<float>& params);
    void Hooks(AnimationController& c, const Play& p, int which, const std::vector<float>& params);
    void Sample(const Play& p, float weight, const std::vector<float>& params,
                std::vector<MotionSample>& out) const;

    const LayerDef& def_;
    int index_;
    std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;  // per state
    Play current_, next_;
    float fadeTime_ = 0, fadeDuration_ = 0;
    bool started_ = false;
    Request request_;
};

// Blend weights of a state's motions for the parameter values (summing to 1, or empty).
void MotionWeights(const StateDef& s, const std::vector<float>& params, std::vector<float>& out);

}  // namespace tf
