#pragma once
// An animation clip: key-framed local poses of child transforms, key-framed float fields of
// components, float curves that publish a controller parameter while the clip plays, and
// events that call an operation by name at a time. Clips are content files (see
// docs/animation.md for the format) and are shared, immutable, between every player.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/key_track.h"
#include "platform/core/value.h"

namespace tf {

// A transform below the animated object, by path ("" is the object itself).
struct TransformTrack {
    std::string path;
    KeyTrack<Vec3> position;  // local position
    KeyTrack<Quat> rotation;  // local rotation (Euler degrees in the file)
    KeyTrack<Vec3> scale;     // local scale
};

// A float of a component on a transform below the animated object: "Image.alpha", or one
// element of a vector or colour field: "RectTransform.anchoredPosition.x", "Light.color.a".
struct PropertyTrack {
    std::string path;
    std::string component;
    std::string field;
    int element = -1;  // -1: the field is a float; else the index into a vector or colour
    KeyTrack<float> keys;
};

// While the clip plays, the controller's float parameter takes the curve's value.
struct ParameterCurve {
    std::string parameter;
    KeyTrack<float> keys;
};

// Calls the operation `function` (with `arg` when present) on the animated object's
// components when playback passes `time`.
struct ClipEvent {
    float time = 0;
    std::string function;
    Value arg;
    bool hasArg = false;
};

class AnimClip {
public:
    // The loops of a looping clip whose events one step fires at most.
    static constexpr long kMaxEventLoops = 4;

    std::string name;
    float length = 0;  // seconds; the last key's time when the file gives none
    bool loop = false;
    std::vector<TransformTrack> transforms;
    std::vector<PropertyTrack> properties;
    std::vector<ParameterCurve> parameters;
    std::vector<ClipEvent> events;  // sorted by time

    // Clip time of an unwrapped playback time: wrapped when looping, else clamped.
    float LocalTime(float playTime) const;

    // Calls fn(event) for each event passed when playback advances from `from` to `to`
    // (unwrapped seconds, to >= from): times in (from, to], repeated per loop. Backward
    // playback fires nothing.
    template <class Fn>
    void ForEachEventBetween(float from, float to, Fn&& fn) const;

    // Fills the clip from a parsed file. Problems are appended as "file:line: message";
    // returns false when there was any.
    static bool Parse(const Value& root, const std::string& file, AnimClip& out,
                      std::vector<std::string>& errors);
};

template <class Fn>
void AnimClip::ForEachEventBetween(float from, float to, Fn&& fn) const {
    if (events.empty() || !(to > from)) return;
    if (!loop || length <= 0) {
        for (const ClipEvent& e : events)
            if (e.time > from && e.time <= to) fn(e);
        return;
    }
    // Every loop k contributes the events at e.time + k * length inside the interval. One call
    // spans at most kMaxEventLoops loops (the latest ones): a clip sped up beyond reason must
    // not fire millions of events in one frame.
    const double loopsFrom = std::floor(from / length), loopsTo = std::floor(to / length);
    if (!(std::fabs(loopsFrom) < 1e15 && std::fabs(loopsTo) < 1e15)) return;
    long last = static_cast<long>(loopsTo);
    long first = std::max(static_cast<long>(loopsFrom), last - kMaxEventLoops);
    for (long k = first; k <= last; ++k)
        for (const ClipEvent& e : events) {
            if (e.time >= length && loop) continue;  // the same instant as the next loop's 0
            float t = e.time + static_cast<float>(k) * length;
            if (t > from && t <= to) fn(e);
        }
}

}  // namespace tf
