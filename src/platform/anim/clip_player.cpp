/*
 * Plays named clips on one object's transforms and mixes them by weight. A clip becomes a State in
 * states_ the first time it is needed, loaded and bound once and then kept; Play, CrossFade, Blend
 * and Stop otherwise just set times, weights and flags on it. Evaluate does the frame's work from
 * those values: it advances the playing states, mixes them layer by layer into pose_, applies the
 * pose and then fires the clip events it passed. The setters load a clip they don't know yet,
 * while the getters and Stop look at loaded ones only.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_library.h"
#include "platform/anim/anim_registry.h"
#include "platform/anim/clip_events.h"
#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"

namespace tf {

void ClipPlayer::Describe(TypeInfo<ClipPlayer>& t) {
    auto clipName = [](const std::string& n) {
        return ContentLibrary::CheckNamedFile("anim/clips", "clip", n);
    };
    t.Field("clip", &ClipPlayer::clip)
        .CheckName(clipName)
        .Field("clips", &ClipPlayer::clips)
        .CheckName(clipName)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Operation("Play", static_cast<bool (ClipPlayer::*)()>(&ClipPlayer::Play))
        .Operation("PlayClip", &ClipPlayer::PlayClip)
        .Operation("Stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Stop));
}

void ClipPlayer::OnEnable() { AnimRegistry::Add(scene().Extension<AnimRegistry>().players, this); }

void ClipPlayer::OnDisable() {
    if (auto* reg = scene().FindExtension<AnimRegistry>()) AnimRegistry::Remove(reg->players, this);
}

// Loading here keeps file access out of the first Play. A name that fails is reported and the rest
// still load.
void ClipPlayer::OnStart() {
    for (const std::string& n : clips) Find(n, true);
    if (playAutomatically && !clip.empty()) Play(clip);
}

// Each distinct message is logged once per player, because callers such as Evaluate can hit the
// same problem every frame.
void ClipPlayer::Report(const std::string& what) const {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    LogWarning({"animation"}, "ClipPlayer on '", object().Path(), "': ", what);
}

const ClipPlayer::State* ClipPlayer::FindLoaded(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// The result points into states_. A later Find that loads a clip can grow the vector and move its
// elements, so don't hold the pointer across one.
ClipPlayer::State* ClipPlayer::Find(std::string_view name, bool load) {
    for (State& s : states_)
        if (s.name == name) return &s;
    if (!load) return nullptr;
    std::vector<std::string> errors;
    auto c = AnimLibrary::Get().Clip(std::string(name), errors);
    for (const auto& e : errors) LogWarning({"animation"}, e);
    if (!c) {
        Report("no clip '" + std::string(name) + "'");
        return nullptr;
    }
    State s;
    s.name = std::string(name);
    s.clip = c;
    std::vector<std::string> problems;
    // Problems found while binding are reported but don't reject the clip; the state is added all
    // the same.
    s.binding = pose_.Bind(*c, transform(), problems);
    for (const auto& p : problems) Report(p);
    states_.push_back(std::move(s));
    return &states_.back();
}

bool ClipPlayer::Play(std::string_view name) {
    State* s = Find(name, true);
    if (!s) return false;
    for (State& o : states_)
        if (&o != s && o.layer == s->layer) {
            o.playing = false;
            o.weight = o.target = 0;
        }
    // A clip that is already playing keeps its time, so repeated calls don't restart it. A
    // reversed clip starts at its end: speed -1 and length 2 s give time 2.
    if (!s->playing) {
        s->time = s->speed < 0 ? s->clip->length : 0;
        s->fresh = true;
    }
    s->playing = true;
    s->weight = s->target = 1;
    s->fadeRate = 0;
    // Without this, a clip that an earlier CrossFade was fading out would keep its order to stop.
    s->stopWhenFaded = false;
    return true;
}

// The rate comes from the weight still to cover, so the fade takes fadeLength from any starting
// weight: 0.25 to 1 over 0.3 s is 0.75 / 0.3 = 2.5 per second. A length of 0 or less jumps to the
// target at once.
void ClipPlayer::FadeTo(State& s, float target, float fadeLength) {
    s.target = Clamp01(target);
    float gap = std::abs(s.target - s.weight);
    s.fadeRate = fadeLength > 0 ? gap / fadeLength : 0;
    if (fadeLength <= 0) s.weight = s.target;
}

bool ClipPlayer::CrossFade(std::string_view name, float fadeLength) {
    State* s = Find(name, true);
    if (!s) return false;
    for (State& o : states_)
        if (&o != s && o.layer == s->layer && o.playing) {
            FadeTo(o, 0, fadeLength);
            // The clip runs on while it fades, and Evaluate stops it once its weight is 0.
            o.stopWhenFaded = true;
        }
    if (!s->playing) {
        s->time = s->speed < 0 ? s->clip->length : 0;
        s->weight = 0;
        s->fresh = true;
    }
    s->playing = true;
    s->stopWhenFaded = false;
    FadeTo(*s, 1, fadeLength);
    return true;
}

bool ClipPlayer::Blend(std::string_view name, float targetWeight, float fadeLength) {
    State* s = Find(name, true);
    if (!s) return false;
    if (!s->playing) {
        s->time = s->speed < 0 ? s->clip->length : 0;
        s->weight = 0;
        s->fresh = true;
    }
    s->playing = true;
    // With the flag off, a clip blended down to 0 goes on playing silently and can be blended up
    // again without a restart.
    s->stopWhenFaded = false;
    FadeTo(*s, targetWeight, fadeLength);
    return true;
}

void ClipPlayer::Stop(std::string_view name) {
    if (State* s = Find(name, false)) {
        s->playing = false;
        s->weight = s->target = 0;
        s->time = 0;
    }
}

void ClipPlayer::Stop() {
    for (State& s : states_) {
        s.playing = false;
        s.weight = s.target = 0;
        s.time = 0;
    }
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const State* s = FindLoaded(name);
    return s && s->playing;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

void ClipPlayer::SetLayer(std::string_view name, int layer) {
    if (State* s = Find(name, true)) s->layer = layer;
}
void ClipPlayer::SetSpeed(std::string_view name, float speed) {
    if (State* s = Find(name, true)) s->speed = speed;
}
// Events between the old and the new time don't fire, since the next Evaluate starts its search
// from the new time.
void ClipPlayer::SetTime(std::string_view name, float seconds) {
    if (State* s = Find(name, true)) s->time = seconds;
}
float ClipPlayer::GetWeight(std::string_view name) const {
    const State* s = FindLoaded(name);
    return s ? s->weight : 0.0f;
}
float ClipPlayer::GetTime(std::string_view name) const {
    const State* s = FindLoaded(name);
    return s ? s->time : 0.0f;
}
// A clip that isn't loaded reads as 1, the speed a new State starts with.
float ClipPlayer::GetSpeed(std::string_view name) const {
    const State* s = FindLoaded(name);
    return s ? s->speed : 1.0f;
}
int ClipPlayer::GetLayer(std::string_view name) const {
    const State* s = FindLoaded(name);
    return s ? s->layer : 0;
}

void ClipPlayer::Evaluate(float dt) {
    thread_local std::vector<const ClipEvent*> events;
    events.clear();
    // Advance times and weights; a clip that is not looping plays its last frame, then stops.
    thread_local std::vector<State*> ending;
    ending.clear();
    for (State& s : states_) {
        if (!s.playing) continue;
        // A fresh clip searches from just before its start time, so that an event exactly there
        // counts as passed: a start at 0 searches from -0.000001.
        float before = s.fresh ? s.time - 1e-6f * (s.speed < 0 ? -1.0f : 1.0f) : s.time;
        s.fresh = false;
        s.time += dt * s.speed;
        s.clip->ForEachEventBetween(before, s.time,
                                    [&](const ClipEvent& e) { events.push_back(&e); });
        if (s.fadeRate > 0) s.weight = MoveTowards(s.weight, s.target, s.fadeRate * dt);
        if (s.weight == s.target) s.fadeRate = 0;
        if (s.stopWhenFaded && s.weight <= 0) {
            s.playing = false;
            s.stopWhenFaded = false;
            continue;
        }
        // Stopping is put off until the pose is applied, so the clip still contributes its last
        // frame.
        if (!s.clip->loop && (s.time >= s.clip->length || s.time < 0)) ending.push_back(&s);
    }

    // Weights by layer, highest first.
    thread_local std::vector<int> layers;
    layers.clear();
    for (const State& s : states_)
        if (s.playing && std::find(layers.begin(), layers.end(), s.layer) == layers.end())
            layers.push_back(s.layer);
    std::sort(layers.begin(), layers.end(), std::greater<int>());
    pose_.BeginPose(false);
    pose_.BeginLayer();
    float remaining = 1;
    for (int layer : layers) {
        float sum = 0;
        for (const State& s : states_)
            if (s.playing && s.layer == layer) sum += s.weight;
        if (sum <= 0) continue;
        // Weights are only ever scaled down: 1 and 0.5 become 0.67 and 0.33, while a lone 0.4
        // stays 0.4 and leaves 0.6 to lower layers.
        float scale = sum > 1 ? 1 / sum : 1;
        for (const State& s : states_)
            if (s.playing && s.layer == layer && s.weight > 0)
                pose_.Accumulate(s.binding, s.clip->LocalTime(s.time),
                                 s.weight * scale * remaining);
        remaining *= 1 - std::min(sum, 1.0f);
        if (remaining <= 0) break;
    }
    pose_.EndLayer(1);
    pose_.Apply();

    // This has to come before the events: a handler may call Play, which can grow states_ and
    // leave the pointers in ending dangling. It also lets a handler restart a clip that has just
    // ended.
    for (State* s : ending) {
        s->playing = false;
        s->weight = s->target = 0;
    }
    for (const ClipEvent* e : events)
        if (!FireClipEvent(object(), *e))
            Report("no component has the operation '" + e->function + "'");
}

}  // namespace tf
