/*
 * Plays one layer of a controller as a state machine that feeds motion samples to its caller. At
 * most two plays are alive: the current state and, during a cross-fade, the next one. Play and
 * fade requests are only stored; the update takes them up, advances the clocks, starts or
 * completes transitions, runs the state hooks and then emits weighted clip samples. Clocks count
 * in normalised time, where 1 is one pass through the state's blended length.
 */
#include "platform/anim/layer_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_controller.h"

namespace tf {

namespace {
// A state without clips (or with clips of length 0) still runs on a one-second clock so that
// exit times and normalised cross-fade durations mean something.
constexpr float kNominalLength = 1.0f;
enum HookCall { kEnter, kUpdate, kExit };
}  // namespace

// Fills `out` with one weight per motion, summing to 1 up to rounding, or leaves it empty for a
// state without motions. Old contents of `out` are discarded, so callers may reuse a buffer.
void MotionWeights(const StateDef& s, const std::vector<float>& params, std::vector<float>& out) {
    const std::size_t n = s.motions.size();
    out.assign(n, 0.0f);
    if (n == 0) return;
    if (n == 1 || s.blend == StateDef::Blend::Single) {
        out[0] = 1;
        return;
    }
    // A parameter that is not a number (a curve that overflowed) blends as 0: NaN compares
    // false with every threshold and would select no motion at all.
    auto param = [&params](int i) { return i >= 0 && std::isfinite(params[i]) ? params[i] : 0.0f; };
    if (s.blend == StateDef::Blend::Linear) {
        float x = param(s.blendX);
        // Motions sorted by threshold in effect: find the nearest below and above.
        int lo = -1, hi = -1;
        // The strict comparisons between thresholds keep the first of equal ones. A motion exactly
        // at x becomes both lo and hi, which the lo == hi case below catches before a division by
        // zero.
        for (std::size_t i = 0; i < n; ++i) {
            float t = s.motions[i].threshold;
            if (t <= x && (lo < 0 || t > s.motions[lo].threshold)) lo = static_cast<int>(i);
            if (t >= x && (hi < 0 || t < s.motions[hi].threshold)) hi = static_cast<int>(i);
        }
        if (lo < 0 && hi < 0)
            out[0] = 1;  // thresholds that are not numbers
        else if (lo < 0)
            out[hi] = 1;
        else if (hi < 0 || lo == hi)
            out[lo] = 1;
        else {
            float a = s.motions[lo].threshold, b = s.motions[hi].threshold;
            // With thresholds 0 and 2 and x = 0.5, u is 0.25: the lower motion gets 0.75 and the
            // upper 0.25.
            float u = (x - a) / (b - a);
            out[lo] = 1 - u;
            out[hi] = u;
        }
        return;
    }
    // Planar: inverse squared distance, exact on a motion's own position.
    Vec2 p(param(s.blendX), param(s.blendY));
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = s.motions[i].position - p;
        float d2 = glm::dot(d, d);
        // Closer than 0.0001 counts as a hit; weights already written for earlier motions are
        // wiped so this one plays alone.
        if (d2 < 1e-8f) {
            out.assign(n, 0.0f);
            out[i] = 1;
            return;
        }
        out[i] = 1.0f / d2;
        sum += out[i];
    }
    // Written as a negation so that a NaN sum also falls back to the first motion.
    if (!(sum > 0) || !std::isfinite(sum)) {
        out.assign(n, 0.0f);
        out[0] = 1;
        return;
    }
    for (float& w : out) w /= sum;
}

// hooks_ runs parallel to the layer's states, so a state index addresses both.
LayerMachine::LayerMachine(const LayerDef& def, int index) : def_(def), index_(index) {
    current_.state = def.defaultState;
    hooks_.resize(def.states.size());
}

// Clears each state's hooks first, so a repeated call replaces them. An unknown type is reported
// and skipped while the remaining hooks are still created.
void LayerMachine::CreateHooks(const std::string& file, std::vector<std::string>& problems) {
    ReadContext ctx;
    ctx.file = file;
    for (std::size_t s = 0; s < def_.states.size(); ++s) {
        hooks_[s].clear();
        for (const HookDef& h : def_.states[s].hooks) {
            auto hook = StateHookRegistry::Get().Create(
                h.type, h.fields.IsNull() ? nullptr : &h.fields, ctx);
            if (!hook)
                ctx.Error(h.line, "unknown state hook '" + h.type + "'");
            else
                hooks_[s].push_back(std::move(hook));
        }
    }
    for (auto& e : ctx.errors) problems.push_back(std::move(e));
}

// There is one request slot: a later play or fade request overwrites one still pending.
void LayerMachine::RequestPlay(int state, float normalizedTime) {
    request_ = {true, false, state, 0, false, normalizedTime};
}

void LayerMachine::RequestCrossFade(int state, float duration, bool fixed, float offset) {
    request_ = {true, true, state, duration, fixed, offset};
}

// Blends the clip lengths by the current weights, so it changes with the parameters: clips of 1 s
// and 2 s at 0.75 and 0.25 give 1.25 s. Never returns zero, which lets the clock divide by it.
float LayerMachine::Length(int state, const std::vector<float>& params) const {
    const StateDef& s = def_.states[state];
    if (s.motions.empty()) return kNominalLength;
    thread_local std::vector<float> w;
    MotionWeights(s, params, w);
    float len = 0;
    for (std::size_t i = 0; i < w.size(); ++i) len += w[i] * s.motions[i].clip->length;
    return len > 1e-6f ? len : kNominalLength;
}

// Negative results are allowed and run the clock backwards; a product that is not finite stops it.
// A speed of 2 with a parameter of 80 gives 160, cut to 100.
float LayerMachine::Speed(int state, const std::vector<float>& params) const {
    const StateDef& s = def_.states[state];
    const float speed = s.speed * (s.speedParam >= 0 ? params[s.speedParam] : 1.0f);
    // A parameter can carry any value; the clock never runs faster than the limit.
    return std::isfinite(speed) ? std::clamp(speed, -kMaxStateSpeed, kMaxStateSpeed) : 0.0f;
}

AnimStateInfo LayerMachine::Info(const Play& p, const std::vector<float>& params) const {
    AnimStateInfo info;
    info.layer = index_;
    if (p.state < 0) return info;
    const StateDef& s = def_.states[p.state];
    info.name = s.name;
    info.normalizedTime = p.time;
    info.length = Length(p.state, params);
    info.speed = Speed(p.state, params);
    info.loop = !s.motions.empty() && s.motions[0].clip->loop;
    return info;
}

AnimStateInfo LayerMachine::CurrentInfo(const std::vector<float>& params) const {
    return Info(current_, params);
}
AnimStateInfo LayerMachine::NextInfo(const std::vector<float>& params) const {
    return Info(next_, params);
}

float LayerMachine::transitionProgress() const {
    if (next_.state < 0) return 0;
    return fadeDuration_ > 0 ? std::min(1.0f, fadeTime_ / fadeDuration_) : 1.0f;
}

// All conditions must hold, so a transition with none passes as soon as its source and exit time
// allow. The clock is not wrapped for loops, so during forward play an exit time stays satisfied
// once reached.
bool LayerMachine::Passes(const TransitionDef& t, const std::vector<float>& params) const {
    if (t.from >= 0 && t.from != current_.state) return false;
    if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && current_.time < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        float v = params[c.param];
        switch (c.op) {
            case Condition::Op::IsTrue:
                if (v == 0) return false;
                break;
            case Condition::Op::IsFalse:
                if (v != 0) return false;
                break;
            case Condition::Op::Greater:
                // The negated comparison makes a NaN parameter fail, as in Less below.
                if (!(v > c.threshold)) return false;
                break;
            case Condition::Op::Less:
                if (!(v < c.threshold)) return false;
                break;
            case Condition::Op::Equals:
                if (v != c.threshold) return false;
                break;
            case Condition::Op::NotEqual:
                if (v == c.threshold) return false;
                break;
        }
    }
    return true;
}

// The info is built once, so every hook of the state sees the same snapshot even if an earlier one
// changes parameters.
void LayerMachine::Hooks(AnimationController& c, const Play& p, int which,
                         const std::vector<float>& params) {
    if (p.state < 0 || hooks_[p.state].empty()) return;
    AnimStateInfo info = Info(p, params);
    for (auto& h : hooks_[p.state]) {
        if (which == kEnter)
            h->OnStateEnter(c, info, index_);
        else if (which == kUpdate)
            h->OnStateUpdate(c, info, index_);
        else
            h->OnStateExit(c, info, index_);
    }
}

// Must not be called while a fade runs, since next_ is overwritten without its exit hooks; Update
// completes any fade first. With a positive duration the old state stays current and is exited
// only in Finish.
void LayerMachine::Begin(AnimationController& c, int state, float offset, float seconds,
                         const std::vector<float>& params) {
    if (seconds <= 0) {
        // A cut: the old state is left before the new one is entered, so a hook on a state
        // that is played again sees exit then enter.
        Hooks(c, current_, kExit, params);
        current_ = {state, offset, offset, true};
        next_ = Play{};
        fadeTime_ = fadeDuration_ = 0;
        Hooks(c, current_, kEnter, params);
        return;
    }
    next_ = {state, offset, offset, true};
    fadeTime_ = 0;
    fadeDuration_ = seconds;
    Hooks(c, next_, kEnter, params);
}

// Needs a running fade. The exit hooks run after the swap, so they already find the new state as
// current.
void LayerMachine::Finish(AnimationController& c, const std::vector<float>& params) {
    Play old = current_;
    current_ = next_;
    next_ = Play{};
    fadeTime_ = fadeDuration_ = 0;
    Hooks(c, old, kExit, params);
}

void LayerMachine::Update(AnimationController& c, std::vector<float>& params, float dt,
                          std::vector<MotionSample>& out) {
    if (!started_) {
        started_ = true;
        Hooks(c, current_, kEnter, params);
    }
    if (request_.pending) {
        Request r = request_;
        // Cleared before any hook of the change runs, so a request made by such a hook survives
        // until the next update.
        request_ = Request{};
        if (next_.state >= 0) Finish(c, params);  // an interrupted fade completes at once
        if (!r.fade) {
            Begin(c, r.state, r.offset, 0, params);
        } else {
            // A relative duration is measured on the state current after any interrupted fade has
            // completed: 0.25 of a 2 s state fades for 0.5 s.
            float seconds = r.fixed ? r.duration : r.duration * Length(current_.state, params);
            Begin(c, r.state, r.offset, seconds, params);
        }
    }

    // Advance the clocks.
    auto stepStart = [](Play& p) {
        // On a play's first step the interval begins just before its start time, so that the start
        // point itself lies inside it.
        p.previous = p.fresh ? p.time - 1e-6f : p.time;
        p.fresh = false;
    };
    stepStart(current_);
    // Seconds become normalised time: 0.1 s at speed 2 in a 4 s state advances 0.05.
    current_.time += dt * Speed(current_.state, params) / Length(current_.state, params);
    if (next_.state >= 0) {
        stepStart(next_);
        next_.time += dt * Speed(next_.state, params) / Length(next_.state, params);
        fadeTime_ += dt;
    }

    // Start a transition: any-state ones first, then those of the current state, in file
    // order. A running fade is never interrupted by a transition.
    if (next_.state < 0) {
        const TransitionDef* fire = nullptr;
        for (int pass = 0; pass < 2 && !fire; ++pass)
            for (const TransitionDef& t : def_.transitions)
                if ((pass == 0) == (t.from < 0) && Passes(t, params)) {
                    fire = &t;
                    break;
                }
        if (fire) {
            // Only triggers named by the firing transition are consumed, and before Begin, so
            // enter hooks see them already reset.
            for (const Condition& cond : fire->conditions)
                if (c.asset()->params[cond.param].type == ParamType::Trigger)
                    params[cond.param] = 0;
            float seconds = fire->fixedDuration ? fire->duration
                                                : fire->duration * Length(current_.state, params);
            // The clocks have already moved, so the new state stands at its offset for this update
            // and takes its first step in the next.
            Begin(c, fire->to, fire->offset, seconds, params);
        }
    } else if (fadeTime_ >= fadeDuration_) {
        Finish(c, params);
    }

    Hooks(c, current_, kUpdate, params);
    if (next_.state >= 0) Hooks(c, next_, kUpdate, params);

    // The two weights add up to 1: 0.1 s into a 0.4 s fade, the current state has 0.75 and the
    // next 0.25.
    float w = next_.state >= 0 ? transitionProgress() : 0;
    Sample(current_, 1 - w, params, out);
    if (next_.state >= 0) Sample(next_, w, params, out);
}

void LayerMachine::Sample(const Play& p, float weight, const std::vector<float>& params,
                          std::vector<MotionSample>& out) const {
    if (p.state < 0 || weight <= 0) return;
    const StateDef& s = def_.states[p.state];
    thread_local std::vector<float> w;
    MotionWeights(s, params, w);
    for (std::size_t i = 0; i < s.motions.size(); ++i) {
        if (w[i] <= 0) continue;
        const AnimClip* clip = s.motions[i].clip.get();
        // Normalised time is scaled by each clip's own length, keeping blended clips in phase: at
        // 0.5, clips of 1 s and 2 s are read at 0.5 s and 1 s. The clip pointer is borrowed from
        // the state definition, which must outlive the samples.
        out.push_back({clip, p.time * clip->length, p.previous * clip->length, w[i] * weight});
    }
}

}  // namespace tf
