/*
 * Drives an engine through a counted number of fixed-length frames and turns the due events of a
 * script into input or component calls. RunHeadless advances ScriptPlayback before each engine
 * frame, so an event takes effect in the first frame whose start time has reached it. Calls go to
 * CallBoundOperation, taps are resolved to a screen point and become touches, and the remaining
 * kinds pass to feedInput unchanged. The tap resolver is one pointer shared by the whole process,
 * so it has to be installed before the first tap is played.
 */
#include "platform/runner/headless_runner.h"

#include <cmath>

#include "platform/content/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/runner/replay_recorder.h"

namespace tf {

bool CallBoundOperation(Scene& scene, const ScriptEvent& e) {
    // A call changes the game as input does: a recording keeps it (by its words, as written).
    if (ReplayRecorder* r = ReplayRecorder::Active();
        r && (!Engine::Current() || !Engine::Current()->simulating())) {
        ReplayEvent call;
        // The text fields are views into `e`, which outlives the Note call below.
        call.kind = ReplayEvent::Kind::Call;
        call.name = e.name;
        call.target = e.target;
        call.argument = e.argument;
        r->Note(call);
    }
    std::string where = "input script line " + std::to_string(e.line) + ": ";
    SceneObject* obj = scene.Find(e.name);
    if (!obj) {
        LogWarning({"runner"}, where, "no active object '", e.name, "'");
        return false;
    }
    // The split is at the first dot: "Gun.Fire" gives component type "Gun" and operation "Fire".
    auto dot = e.target.find('.');
    std::string type = e.target.substr(0, dot), op = e.target.substr(dot + 1);
    Component* c = obj->GetComponent(type);
    if (!c) {
        LogWarning({"runner"}, where, "'", e.name, "' has no ", type);
        return false;
    }
    const OperationInfo* info = c->type()->FindOperation(op);
    if (!info) {
        LogWarning({"runner"}, where, type, " has no operation '", op, "'");
        return false;
    }
    if (e.argument.empty()) {
        info->Invoke(*c, nullptr);
        return true;
    }
    // The argument is written as JSON (a number, true/false, or a "string"); a bare word is
    // taken as a string.
    Value arg;
    std::vector<std::string> ignored;
    if (!ParseJson(e.argument, "argument", arg, ignored)) arg = Value(e.argument);
    info->Invoke(*c, &arg);
    return true;
}

int RunHeadless(Engine& engine, const HeadlessRunOptions& o) {
    // A part frame counts as a whole one: 2.6 seconds at a delta of 0.5 is 5.2 and gives 6 frames.
    // The small subtraction keeps a quotient less than a millionth above a whole number from
    // adding a frame.
    int frames =
        o.frames > 0 ? o.frames : static_cast<int>(std::ceil(o.seconds / o.frameDelta - 1e-6));
    ScriptPlayback playback(engine, o.script, o.feedInput);
    for (int f = 0; f < frames && !engine.quitRequested(); ++f) {
        // The time is multiplied out from the frame number, not summed, so rounding does not build
        // up over a long run. Events at time 0 are applied before the first engine frame.
        playback.Apply(static_cast<double>(f) * o.frameDelta);
        engine.Frame(o.frameDelta);
    }
    return frames;
}

namespace {
TapResolver g_tapResolver = nullptr;
}

void SetTapResolver(TapResolver resolver) { g_tapResolver = resolver; }

bool ResolveTap(Scene& scene, const std::string& path, Vec2& point, std::string& why) {
    if (!g_tapResolver) {
        why = "taps need the UI module";
        return false;
    }
    return g_tapResolver(scene, path, point, why);
}

void ScriptPlayback::Apply(double now) {
    if (!script_) return;
    // Uses the stored tap point for press and release, so the finger lifts where it went down even
    // if the element has moved since.
    auto touch = [this](ScriptEvent::Phase phase) {
        ScriptEvent t;
        t.kind = ScriptEvent::Kind::Touch;
        t.phase = phase;
        t.id = kTapFinger;
        t.x = tapX_;
        t.y = tapY_;
        if (feedInput_) feedInput_(t);
    };
    // The lift comes before the due events: the engine has then had a frame with the finger down,
    // and the finger is free for a tap due now.
    if (tapHeld_) {
        touch(ScriptEvent::Phase::Up);
        tapHeld_ = false;
    }
    const std::vector<ScriptEvent>& events = script_->events();
    // The tolerance lets an event play on its own frame when the computed time falls just short of
    // the scripted one. `next_` only moves forward, so no event plays twice.
    while (next_ < events.size() && events[next_].time <= now + 1e-9) {
        const ScriptEvent& e = events[next_++];
        if (e.kind == ScriptEvent::Kind::Call) {
            CallBoundOperation(engine_.scene(), e);
        } else if (e.kind == ScriptEvent::Kind::Tap) {
            Vec2 p{0};
            std::string why = "taps need the UI module";
            // All taps share one finger, so one Apply can press only once. A second tap due in the
            // same call is logged and dropped, not kept for a later frame.
            if (tapHeld_ || !g_tapResolver || !g_tapResolver(engine_.scene(), e.name, p, why)) {
                if (tapHeld_) why = "another tap is still held this frame";
                LogWarning({"runner"}, "input script line ", e.line, ": cannot tap '", e.name,
                           "': ", why);
                continue;
            }
            tapX_ = p.x;
            tapY_ = p.y;
            tapHeld_ = true;
            touch(ScriptEvent::Phase::Down);
        } else if (feedInput_) {
            feedInput_(e);
        }
    }
}

}  // namespace tf
