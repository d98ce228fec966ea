/*
 * Builds an AnimClip from a parsed JSON value and maps play time onto the clip. Parse walks the
 * four lists of the root through ForEachItem, and each entry goes to its own reader, which appends
 * a track, curve or event to the clip. Keyed data passes through ReadKeys, which differs only in
 * the number of values per key and the function that builds them. Problems are gathered in one
 * ReadContext and reading goes on, so a single pass can report several mistakes. Events are sorted
 * and the length settled only after all lists are read.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>

#include "platform/anim/anim_json.h"
#include "platform/core/type_registry.h"

namespace tf {

using namespace anim_json;

float AnimClip::LocalTime(float playTime) const {
    // A clip without length has the single time 0; returning here also keeps fmod from dividing by
    // zero.
    if (length <= 0) return 0;
    if (loop) {
        // fmod keeps the sign of playTime, so backward play needs the shift: with length 2, a time
        // of 5 gives 1, and -0.5 gives -0.5 and then 1.5.
        float t = std::fmod(playTime, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(playTime, 0.0f, length);
}

namespace {

// Keys are arrays [time, v0, v1, ...] with `n` values after the time.
template <class V, class Make>
void ReadKeys(const Value& v, int n, KeyTrack<V>& out, ReadContext& ctx, const char* what,
              Make make) {
    // Appends the valid keys to `out` and skips each bad one with an error, so one broken key does
    // not hide mistakes in those after it.
    if (!v.IsArray()) {
        ctx.Error(v.line(), std::string(what) + ": expected an array of keys");
        return;
    }
    for (const Value& key : v.items()) {
        if (!key.IsArray() || static_cast<int>(key.items().size()) != n + 1) {
            ctx.Error(key.line(),
                      std::string(what) + ": a key is [time" +
                          (n == 1 ? ", value]" : ", " + std::to_string(n) + " values]"));
            continue;
        }
        // Room for the time and up to four values; a larger n would write past the end.
        float f[5] = {};
        bool ok = true;
        // ReadFloat stands before `&& ok` so that the remaining numbers of a key are still read
        // and checked after one has failed.
        for (int i = 0; i <= n; ++i) ok = ReadFloat(key.items()[i], f[i], ctx, what) && ok;
        if (!ok) continue;
        // Times must rise strictly, measured against the last key accepted: of 0, 1, 0.5, 2 the
        // 0.5 is dropped and the 2 is kept. A repeated time is refused too.
        if (f[0] < 0 || (!out.times.empty() && f[0] <= out.times.back())) {
            ctx.Error(key.line(), std::string(what) + ": key times must be >= 0 and increasing");
            continue;
        }
        // Both lists grow together, so times[i] and values[i] stay one key.
        out.times.push_back(f[0]);
        out.values.push_back(make(f + 1));
    }
}

Vec3 MakeVec3(const float* f) { return Vec3(f[0], f[1], f[2]); }
// Files give rotations as three Euler angles; the track stores them as quaternions.
Quat MakeRotation(const float* f) { return EulerToQuat(Vec3(f[0], f[1], f[2])); }
float MakeFloat(const float* f) { return f[0]; }

void ReadTransformTrack(const Value& v, AnimClip& clip, ReadContext& ctx) {
    // The nullptr marks the end of the list for CheckKeys; a new key name goes before it.
    static const char* const kKeys[] = {"path", "position", "rotation", "scale", nullptr};
    if (!v.IsObject()) {
        ctx.Error(v.line(), "a transform track is an object");
        return;
    }
    CheckKeys(v, kKeys, ctx, "a transform track");
    TransformTrack t;
    if (const Value* p = v.Find("path")) ReadString(*p, t.path, ctx, "path");
    if (const Value* p = v.Find("position")) ReadKeys(*p, 3, t.position, ctx, "position", MakeVec3);
    if (const Value* p = v.Find("rotation"))
        ReadKeys(*p, 3, t.rotation, ctx, "rotation", MakeRotation);
    if (const Value* p = v.Find("scale")) ReadKeys(*p, 3, t.scale, ctx, "scale", MakeVec3);
    // Added even when it has no keys: position, rotation and scale are each optional, unlike the
    // keys of a property track or parameter curve.
    clip.transforms.push_back(std::move(t));
}

void ReadPropertyTrack(const Value& v, AnimClip& clip, ReadContext& ctx) {
    static const char* const kKeys[] = {"path", "field", "keys", nullptr};
    if (!v.IsObject()) {
        ctx.Error(v.line(), "a property track is an object");
        return;
    }
    CheckKeys(v, kKeys, ctx, "a property track");
    PropertyTrack t;
    if (const Value* p = v.Find("path")) ReadString(*p, t.path, ctx, "path");
    std::string field;
    const Value* f = v.Find("field");
    if (!f || !ReadString(*f, field, ctx, "field")) {
        // Only a missing field is reported here; one that is present but unreadable was already
        // handed to ReadString along with ctx.
        if (!f) ctx.Error(v.line(), "a property track needs \"field\": \"Component.field\"");
        return;
    }
    // "Type.field" or "Type.field.x": the element suffix picks one float of a vector field.
    auto dot = field.find('.');
    // Both sides of the first dot must be non-empty: "Light", ".color" and "Light." are all
    // refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == field.size()) {
        ctx.Error(f->line(), "field '" + field + "' is not of the form Component.field");
        return;
    }
    t.component = field.substr(0, dot);
    t.field = field.substr(dot + 1);
    auto dot2 = t.field.find('.');
    if (dot2 != std::string::npos) {
        // The suffix is copied before resize cuts it off. "Light.color.g" gives component "Light",
        // field "color" and suffix "g".
        std::string el = t.field.substr(dot2 + 1);
        t.field.resize(dot2);
        static const char* const kElements[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
        // The two name sets share indices through i % 4: "g" is at 5 and gives 1, the same element
        // as "y". An unmatched suffix leaves element negative, which the check below relies on.
        for (int i = 0; i < 8; ++i)
            if (el == kElements[i]) t.element = i % 4;
        if (t.element < 0) {
            ctx.Error(f->line(), "unknown element '" + el + "' (use x, y, z, w or r, g, b, a)");
            return;
        }
    }
    if (const Value* k = v.Find("keys")) ReadKeys(*k, 1, t.keys, ctx, "keys", MakeFloat);
    // Also reached when every key was rejected, so a track that is added has at least one usable
    // key.
    if (t.keys.empty())
        ctx.Error(v.line(), "property track '" + field + "' has no keys");
    else
        clip.properties.push_back(std::move(t));
}

void ReadParameterCurve(const Value& v, AnimClip& clip, ReadContext& ctx) {
    static const char* const kKeys[] = {"parameter", "keys", nullptr};
    if (!v.IsObject()) {
        ctx.Error(v.line(), "a parameter curve is an object");
        return;
    }
    CheckKeys(v, kKeys, ctx, "a parameter curve");
    ParameterCurve c;
    const Value* p = v.Find("parameter");
    if (!p || !ReadString(*p, c.parameter, ctx, "parameter")) {
        if (!p) ctx.Error(v.line(), "a parameter curve needs \"parameter\"");
        return;
    }
    if (const Value* k = v.Find("keys")) ReadKeys(*k, 1, c.keys, ctx, "keys", MakeFloat);
    if (c.keys.empty())
        ctx.Error(v.line(), "parameter curve '" + c.parameter + "' has no keys");
    else
        clip.parameters.push_back(std::move(c));
}

void ReadEvent(const Value& v, AnimClip& clip, ReadContext& ctx) {
    static const char* const kKeys[] = {"time", "function", "arg", nullptr};
    if (!v.IsObject()) {
        ctx.Error(v.line(), "an event is an object");
        return;
    }
    CheckKeys(v, kKeys, ctx, "an event");
    ClipEvent e;
    const Value* t = v.Find("time");
    const Value* f = v.Find("function");
    if (!t || !f) {
        ctx.Error(v.line(), "an event needs \"time\" and \"function\"");
        return;
    }
    if (!ReadFloat(*t, e.time, ctx, "time") || !ReadString(*f, e.function, ctx, "function")) return;
    if (e.time < 0) {
        ctx.Error(t->line(), "event time must be >= 0");
        return;
    }
    if (const Value* a = v.Find("arg")) {
        e.arg = *a;
        // Records that the file gave an argument at all, whatever its value.
        e.hasArg = true;
    }
    clip.events.push_back(std::move(e));
}

template <class Fn>
void ForEachItem(const Value& root, const char* key, ReadContext& ctx, Fn fn) {
    const Value* list = root.Find(key);
    // An absent list is not an error: a clip may leave out any of the four.
    if (!list) return;
    if (!list->IsArray()) {
        ctx.Error(list->line(), std::string("\"") + key + "\" is an array");
        return;
    }
    for (const Value& item : list->items()) fn(item);
}

}  // namespace

// Appends to the lists already in `out` and adds to `errors` without clearing either. After a
// false result `out` still holds whatever could be read.
bool AnimClip::Parse(const Value& root, const std::string& file, AnimClip& out,
                     std::vector<std::string>& errors) {
    ReadContext ctx;
    ctx.file = file;
    if (!root.IsObject()) {
        ctx.Error(root.line(), "a clip file holds one object");
    } else {
        static const char* const kKeys[] = {"length",     "loop",   "transforms", "properties",
                                            "parameters", "events", nullptr};
        CheckKeys(root, kKeys, ctx, "a clip");
        if (const Value* v = root.Find("loop")) ReadBool(*v, out.loop, ctx, "loop");
        ForEachItem(root, "transforms", ctx,
                    [&](const Value& v) { ReadTransformTrack(v, out, ctx); });
        ForEachItem(root, "properties", ctx,
                    [&](const Value& v) { ReadPropertyTrack(v, out, ctx); });
        ForEachItem(root, "parameters", ctx,
                    [&](const Value& v) { ReadParameterCurve(v, out, ctx); });
        ForEachItem(root, "events", ctx, [&](const Value& v) { ReadEvent(v, out, ctx); });
        // Sorted by time because the file may list events in any order; the stable sort keeps
        // events of equal time in file order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });

        float last = 0;
        for (const auto& t : out.transforms)
            last =
                std::max({last, t.position.lastTime(), t.rotation.lastTime(), t.scale.lastTime()});
        for (const auto& p : out.properties) last = std::max(last, p.keys.lastTime());
        for (const auto& p : out.parameters) last = std::max(last, p.keys.lastTime());
        for (const auto& e : out.events) last = std::max(last, e.time);
        // The default length reaches the latest key or event: keys ending at 1.5 and an event at 2
        // give 2. An explicit "length" replaces it, even with a shorter one, while a negative one
        // is reported and leaves the default.
        out.length = last;
        if (const Value* v = root.Find("length")) {
            float len = 0;
            if (ReadFloat(*v, len, ctx, "length")) {
                if (len < 0)
                    ctx.Error(v->line(), "length must be >= 0");
                else
                    out.length = len;
            }
        }
    }
    for (auto& e : ctx.errors) errors.push_back(std::move(e));
    return ctx.ok();
}

}  // namespace tf
