#pragma once
// The per-object clip player of enemies and UI panels: named clips played, blended and
// cross-faded by weight, each with its own time, speed and layer. Clips come from
// content/anim/clips by name. Evaluated by AnimationSystem in the frame's animation step.
//
// Weights: higher layers take their weight first and lower layers share what is left; within
// a layer, weights summing above 1 are normalised. What no clip covers keeps its current
// value, so a clip that ran to its end leaves its last pose in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/pose_buffer.h"
#include "platform/core/component.h"
#include "platform/core/reflect_fwd.h"

namespace tf {

class ClipPlayer final : public Behaviour {
public:
    // ---- Authored fields.
    std::string clip;                // the default clip
    std::vector<std::string> clips;  // clips loaded up front (others load on first use)
    bool playAutomatically = true;   // play the default clip at start

    // Plays `name` at full weight from its start (unless it is playing already) and stops
    // every other clip of its layer. False when there is no such clip.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }               // the default clip
    void PlayClip(std::string name) { Play(name); }  // for buttons and events
    // Fades `name` in to weight 1 and the other clips of its layer out, over `fadeLength` s.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Moves the weight of `name` toward `targetWeight` (0..1) over `fadeLength` s, starting it
    // if it was stopped; other clips are left alone.
    bool Blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
    void Stop(std::string_view name);
    void Stop();  // every clip

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;  // any clip

    // Per-clip settings; an unknown name is reported once and ignored (reads 0).
    void SetLayer(std::string_view name, int layer);
    void SetSpeed(std::string_view name, float speed);  // 1 normal, negative runs backward
    void SetTime(std::string_view name, float seconds);
    float GetWeight(std::string_view name) const;
    float GetTime(std::string_view name) const;  // seconds since it started, unwrapped
    float GetSpeed(std::string_view name) const;
    int GetLayer(std::string_view name) const;

    // ---- Driven by AnimationSystem: one update of `dt` scaled seconds.
    void Evaluate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    static void Describe(TypeInfo<ClipPlayer>& t);

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimClip> clip;
        ClipBinding binding;
        bool playing = false;
        float time = 0;
        float speed = 1;
        float weight = 0;
        float target = 0;
        float fadeRate = 0;  // weight per second toward target; 0 means at once
        bool stopWhenFaded = false;
        bool fresh = false;  // just started: events at its start time are still due
        int layer = 0;
    };
    State* Find(std::string_view name, bool load);
    const State* FindLoaded(std::string_view name) const;
    void FadeTo(State& s, float target, float fadeLength);
    void Report(const std::string& what) const;

    std::vector<State> states_;
    PoseBuffer pose_;
    mutable std::vector<std::string> reported_;
    bool preloaded_ = false;
};

}  // namespace tf
