/*
 * Collects device events and answers the game's input reads from them, frame by frame. The Feed
 * functions pass each event to the replay recorder when one runs, then store it as key states
 * stamped with a frame number, pending mouse motion, fingers or gamepad values. BeginFrame
 * advances the frame counter, publishes the pending motion, rebuilds the touch list, smooths the
 * key axes and notes which bindings changed. Down and up reads compare a stamp with the current
 * frame, so no edge has to be cleared. All of it is static state shared by every caller, and
 * ResetStatics returns it to the start.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/content/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/input/input_recording.h"
#include "platform/input/key_names.h"
#include "platform/runner/replay_event.h"

namespace tf {
namespace {

// Names already reported as unknown, so a script or a stuck device does not flood the log.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> s;
    return s;
}

// Remembers whether a binding was held at the last BeginFrame and when that changed. Entries share
// their index with bindings_.axes and axisState_, so the three must be resized together. The -1
// matches no frame, since counting starts at 0.
struct BindingEdges {
    bool held = false;
    long roseFrame = -1;
    long fellFrame = -1;
};
std::vector<BindingEdges>& Edges() {
    static std::vector<BindingEdges> e;
    return e;
}

// Reports an event to the replay recorder, when one runs (input_recording.h).
void Note(ReplayEvent::Kind kind, float x = 0, float y = 0) {
    if (!InputRecordingActive()) return;
    ReplayEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    NoteInput(e);
}

}  // namespace

// The bindings come first because two of the tables are sized from them. Stamps have to go along
// with the frame counter: a key stamped 5 before the reset would otherwise read as pressed again
// when the new count reached 5.
void Input::ResetStatics() {
    bindings_ = InputBindings::Defaults();
    axisState_.assign(bindings_.axes.size(), {});
    Edges().assign(bindings_.axes.size(), {});
    keys_.assign(static_cast<std::size_t>(KeyCodeCount()), {});
    overrides_.clear();
    fingers_.clear();
    touches_.clear();
    std::fill(std::begin(gamepad_), std::end(gamepad_), 0.0f);
    mousePosition_ = mouseDelta_ = pendingDelta_ = wheel_ = pendingWheel_ = Vec2(0);
    mousePresent_ = false;
    invertY_ = false;
    deadZone_ = 0.2f;
    frame_ = 0;
    frameOpen_ = false;
    Reported().clear();
}

// The upper limit keeps the divisor 1 - deadZone_ in StickValue at 0.05 or more.
void Input::SetStickDeadZone(float radius) { deadZone_ = std::clamp(radius, 0.0f, 0.95f); }

// Smoothing and edges are kept by position in the list, so they start over with a new one. A
// binding whose key is held across the change therefore counts as newly pressed at the next
// BeginFrame.
void Input::SetBindings(InputBindings b) {
    bindings_ = std::move(b);
    axisState_.assign(bindings_.axes.size(), {});
    Edges().assign(bindings_.axes.size(), {});
}

bool Input::LoadBindings(const std::string& path, std::vector<std::string>& errors) {
    InputBindings b;
    // The caller's list may already hold errors from another file, so success is judged by whether
    // it grew.
    const std::size_t before = errors.size();
    bool ok = InputBindings::Load(path, b, errors);
    // A file that could not be read at all keeps the current bindings; a file with some bad
    // entries is used for the good ones.
    if (ok || !b.axes.empty()) SetBindings(std::move(b));
    return ok && errors.size() == before;
}

bool Input::LoadBindings(const std::string& shipped, const std::string& user,
                         std::vector<std::string>& errors) {
    bool ok = LoadBindings(shipped, errors);
    std::error_code ec;
    // The error_code form of exists returns false on failure instead of throwing, so a path that
    // can't be checked counts as having no player file.
    if (user.empty() || !std::filesystem::exists(user, ec)) return ok;
    Value doc;
    std::vector<std::string> problems;
    // Overrides go into a copy of the bindings now in force, which is dropped whole if any entry
    // has a problem.
    InputBindings mine = bindings_;
    if (ReadJsonFile(user, doc, problems) &&
        InputBindings::OverrideFromValue(doc, user, mine, problems) && problems.empty()) {
        SetBindings(std::move(mine));
        return ok;
    }
    errors.insert(errors.end(), problems.begin(), problems.end());
    errors.push_back(user + ": not used; the shipped bindings apply");
    return false;
}

// ---------------------------------------------------------------- feeding

void Input::FeedKeyCode(int code, bool down) {
    // Recordings identify keys by name, so a code without one changes the key state but is not
    // recorded.
    if (InputRecordingActive() && !KeyName(code).empty())
        NoteInput(ReplayEvent::Named(ReplayEvent::Kind::Key, KeyName(code), down));
    SetKeyState(code, down);
}

void Input::SetKeyState(int code, bool down) {
    // Events can arrive before the first BeginFrame has sized the table.
    if (keys_.empty()) keys_.assign(static_cast<std::size_t>(KeyCodeCount()), {});
    if (code < 0 || code >= static_cast<int>(keys_.size())) return;
    KeyState& k = keys_[static_cast<std::size_t>(code)];
    if (k.held == down) return;  // repeats and duplicate releases change nothing
    // Press and release have separate stamps, so a tap fed wholly between two frames reads as both
    // down and up in the next one, although held is already false.
    k.held = down;
    (down ? k.downFrame : k.upFrame) = FeedStamp();
}

void Input::FeedKey(std::string_view keyName, bool down) {
    int code = KeyCodeFromName(keyName);
    if (code < 0) {
        if (Reported().insert(std::string(keyName)).second)
            LogWarning({"input"}, "input: unknown key name '", keyName, "' ignored");
        return;
    }
    FeedKeyCode(code, down);
}

void Input::FeedMouseButton(int button, bool down) {
    if (InputRecordingActive())
        NoteInput(ReplayEvent::Coded(ReplayEvent::Kind::MouseButton, button, down));
    mousePresent_ = true;
    // Calling FeedKeyCode here could record the same click a second time as a key.
    SetKeyState(MouseButtonCode(button), down);
}

void Input::FeedMouseMove(Vec2 delta) {
    Note(ReplayEvent::Kind::MouseMove, delta.x, delta.y);
    mousePresent_ = true;
    // Several moves between two frames add up here until BeginFrame publishes the sum.
    pendingDelta_ += delta;
    mousePosition_ += delta;
}

void Input::FeedLockedMouseMove(Vec2 delta) {
    Note(ReplayEvent::Kind::LockedMove, delta.x, delta.y);
    mousePresent_ = true;
    pendingDelta_ += delta;
    mousePosition_ = screenSize() * 0.5f;
}

void Input::FeedMousePosition(Vec2 position) {
    Note(ReplayEvent::Kind::MousePos, position.x, position.y);
    // The first report has no earlier position to measure from: a pointer first seen at (400, 300)
    // adds no motion, and a following (410, 300) adds (10, 0). The difference must be taken before
    // mousePosition_ is overwritten.
    if (mousePresent_) pendingDelta_ += position - mousePosition_;
    mousePresent_ = true;
    mousePosition_ = position;
}

void Input::FeedMouseWheel(Vec2 delta) {
    Note(ReplayEvent::Kind::Wheel, delta.x, delta.y);
    pendingWheel_ += delta;
}

void Input::FeedTouch(int fingerId, Phase phase, Vec2 screenPos) {
    if (InputRecordingActive()) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Touch;
        e.code = fingerId;
        e.phase = phase == Phase::Down ? ReplayEvent::Phase::Down
                  : phase == Phase::Up ? ReplayEvent::Phase::Up
                                       : ReplayEvent::Phase::Move;
        e.x = screenPos.x;
        e.y = screenPos.y;
        NoteInput(e);
    }
    // Ended fingers don't match, so an id that is used again straight after a lift gets an entry
    // of its own instead of reviving the old one.
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id == fingerId && f.endedFrame < 0; });
    if (phase == Phase::Up) {
        if (it == fingers_.end()) return;  // a lift without a touch: nothing to end
        it->position = screenPos;
        it->endedFrame = FeedStamp();
        return;
    }
    if (it == fingers_.end()) {
        // A move without a down (the device missed it) starts the touch there.
        Finger f;
        f.id = fingerId;
        f.position = f.positionAtFrame = screenPos;
        f.beganFrame = FeedStamp();
        fingers_.push_back(f);
        return;
    }
    // A repeated Down for a finger that is already touching lands here too and counts as a move.
    it->position = screenPos;
}

void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    int i = static_cast<int>(axis);
    if (InputRecordingActive())
        NoteInput(ReplayEvent::Coded(ReplayEvent::Kind::PadAxis, i, false, value));
    // Clamping would let a NaN through, and it would then spread into every axis that reads this
    // stick.
    if (i < 0 || i >= kGamepadAxisCount || !std::isfinite(value)) return;
    gamepad_[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetAxis(std::string_view name, float value) {
    if (InputRecordingActive())
        NoteInput(ReplayEvent::Named(ReplayEvent::Kind::Axis, name, false, value));
    if (!std::isfinite(value)) return;
    auto it = std::find_if(overrides_.begin(), overrides_.end(),
                           [&](const auto& o) { return o.first == name; });
    // Zero removes the entry instead of storing it, so an override can't hold an axis at 0 against
    // the devices.
    if (value == 0) {
        if (it != overrides_.end()) overrides_.erase(it);
        return;
    }
    if (it == overrides_.end())
        overrides_.emplace_back(std::string(name), value);
    else
        it->second = value;
}

// ---------------------------------------------------------------- frames

void Input::BeginFrame(float dt) {
    if (keys_.empty()) keys_.assign(static_cast<std::size_t>(KeyCodeCount()), {});
    if (axisState_.size() != bindings_.axes.size()) axisState_.assign(bindings_.axes.size(), {});
    if (Edges().size() != bindings_.axes.size()) Edges().assign(bindings_.axes.size(), {});
    // Events fed after EndFrame carry the number frame_ + 1, and this step makes them current. A
    // press fed after frame 7 is stamped 8 and reads as down until frame 9 begins.
    ++frame_;
    frameOpen_ = true;

    mouseDelta_ = pendingDelta_;
    wheel_ = pendingWheel_;
    pendingDelta_ = pendingWheel_ = Vec2(0);

    // Fingers lifted during an earlier frame are gone; the rest get this frame's phase.
    std::erase_if(fingers_,
                  [](const Finger& f) { return f.endedFrame >= 0 && f.endedFrame < frame_; });
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the position at the previous BeginFrame, so several moves in between come
        // out as one delta.
        t.deltaPosition = f.position - f.positionAtFrame;
        // The order of these tests sets the priority: a tap that began and ended before this frame
        // reports Ended, and a new finger that has already moved reports Began.
        if (f.endedFrame == frame_)
            t.phase = TouchPhase::Ended;
        else if (f.beganFrame == frame_)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition != Vec2(0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        f.positionAtFrame = f.position;
        touches_.push_back(t);
    }

    for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
        const AxisBinding& b = bindings_.axes[i];
        float& v = axisState_[i].keyValue;
        const float target = KeyTarget(b);
        if (b.sensitivity <= 0) {
            v = target;
        } else {
            // Snap drops the old direction at once: at 0.6 with the opposite key now held, the
            // value restarts from 0 instead of first travelling back through 0.6.
            if (b.snap && target != 0 && v * target < 0) v = 0;
            // Sensitivity is the rate toward a held direction and gravity the rate back to rest.
            // Holding both directions gives target 0, so it counts as rest.
            v = target != 0 ? MoveTowards(v, target, b.sensitivity * dt)
                            : MoveTowards(v, 0, b.gravity * dt);
        }
        BindingEdges& e = Edges()[i];
        // Comparing with the previous frame catches presses that have no key stamp, such as a
        // stick passing the threshold or an override being set. It runs after the counter has
        // advanced so the edge carries the new frame's number.
        bool held = GetButton(b.name);
        if (held && !e.held) e.roseFrame = frame_;
        if (!held && e.held) e.fellFrame = frame_;
        e.held = held;
    }
}

// From here on FeedStamp assigns events to the next frame.
void Input::EndFrame() { frameOpen_ = false; }

// ---------------------------------------------------------------- reading

int Input::AxisIndex(std::string_view name) {
    for (std::size_t i = 0; i < bindings_.axes.size(); ++i)
        if (bindings_.axes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Several keys on one side count once, and keys held on both sides cancel to 0.
float Input::KeyTarget(const AxisBinding& b) {
    float t = 0;
    auto held = [](int code) {
        return code >= 0 && code < static_cast<int>(keys_.size()) &&
               keys_[static_cast<std::size_t>(code)].held;
    };
    if (std::any_of(b.positive.begin(), b.positive.end(), held)) t += 1;
    if (std::any_of(b.negative.begin(), b.negative.end(), held)) t -= 1;
    return t;
}

float Input::StickValue(GamepadAxis axis) {
    const int i = static_cast<int>(axis);
    if (i < 0) return 0;
    if (axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight) {
        float v = gamepad_[i];
        // Rescaling makes the value start from 0 at the edge of the dead zone: with 0.2, a trigger
        // at 0.6 gives 0.4 / 0.8 = 0.5.
        return v <= deadZone_ ? 0 : (v - deadZone_) / (1 - deadZone_);
    }
    // Radial dead zone over the stick's two axes, so a diagonal push is not cut square.
    const int pair = i < 2 ? 0 : 2;
    // Axes 0 and 1 form one stick, 2 and 3 the other, and both halves are needed to measure the
    // push.
    const Vec2 s(gamepad_[pair], gamepad_[pair + 1]);
    const float m = glm::length(s);
    // With a dead zone of 0 this also stops a centred stick from dividing by zero below.
    if (m <= deadZone_) return 0;
    // With a dead zone of 0.2, a push of (0.3, 0.4) has length 0.5 and scales to 0.375, so the
    // first axis reads 0.225. A corner push of (1, 1) is limited to length 1 and reads about 0.71
    // on each axis.
    const float scaled = std::min(1.0f, (m - deadZone_) / (1 - deadZone_));
    return gamepad_[i] / m * scaled;
}

float Input::AxisValue(std::string_view name, bool raw) {
    // An override replaces the whole result, so neither the clamp nor the inversion below touches
    // it.
    for (const auto& o : overrides_)
        if (o.first == name) return o.second;
    const int i = AxisIndex(name);
    if (i < 0) return 0;
    const AxisBinding& b = bindings_.axes[static_cast<std::size_t>(i)];
    float keys = raw || axisState_.size() <= static_cast<std::size_t>(i)
                     ? KeyTarget(b)
                     : axisState_[static_cast<std::size_t>(i)].keyValue;
    // Only keys and stick share the -1 to 1 limit. Mouse motion is added afterwards, so a fast
    // movement can take the axis beyond 1.
    float v = std::clamp(keys + StickValue(b.gamepad) * b.gamepadScale, -1.0f, 1.0f);
    switch (b.mouse) {
        case MouseAxis::X:
            v += mouseDelta_.x * b.mouseScale;
            break;
        case MouseAxis::Y:
            v += mouseDelta_.y * b.mouseScale;
            break;
        case MouseAxis::Wheel:
            v += wheel_.y * b.mouseScale;
            break;
        case MouseAxis::None:
            break;
    }
    return b.invertable && invertY_ ? -v : v;
}

float Input::GetAxis(std::string_view name) { return AxisValue(name, false); }
float Input::GetAxisRaw(std::string_view name) { return AxisValue(name, true); }

bool Input::GetButton(std::string_view name) {
    for (const auto& o : overrides_)
        if (o.first == name) return o.second != 0;
    const int i = AxisIndex(name);
    if (i < 0) return false;
    const AxisBinding& b = bindings_.axes[static_cast<std::size_t>(i)];
    // A key on either side presses the button, but opposite keys held together release it. The
    // stick counts just for bindings with no negative keys and no mouse axis, and must exceed 0.5
    // after the dead zone, which for a trigger means above 0.6 raw when the zone is 0.2.
    return KeyTarget(b) != 0 ||
           (b.negative.empty() && b.mouse == MouseAxis::None && StickValue(b.gamepad) > 0.5f);
}

bool Input::GetButtonDown(std::string_view name) {
    const int i = AxisIndex(name);
    if (i < 0) return false;
    const AxisBinding& b = bindings_.axes[static_cast<std::size_t>(i)];
    auto down = [](int c) {
        return c >= 0 && c < static_cast<int>(keys_.size()) &&
               keys_[static_cast<std::size_t>(c)].downFrame == frame_;
    };
    // Key stamps catch a tap that was over before BeginFrame compared held states. They also make
    // a second key of the same binding count as a new press while the first is still down.
    if (std::any_of(b.positive.begin(), b.positive.end(), down)) return true;
    if (std::any_of(b.negative.begin(), b.negative.end(), down)) return true;
    return static_cast<std::size_t>(i) < Edges().size() &&
           Edges()[static_cast<std::size_t>(i)].roseFrame == frame_;
}

bool Input::GetButtonUp(std::string_view name) {
    const int i = AxisIndex(name);
    if (i < 0) return false;
    const AxisBinding& b = bindings_.axes[static_cast<std::size_t>(i)];
    auto up = [](int c) {
        return c >= 0 && c < static_cast<int>(keys_.size()) &&
               keys_[static_cast<std::size_t>(c)].upFrame == frame_;
    };
    // Letting go of one key reports an up even if another key still holds the button.
    if (std::any_of(b.positive.begin(), b.positive.end(), up)) return true;
    if (std::any_of(b.negative.begin(), b.negative.end(), up)) return true;
    return static_cast<std::size_t>(i) < Edges().size() &&
           Edges()[static_cast<std::size_t>(i)].fellFrame == frame_;
}

namespace {
// Null stands for a code outside the table, including any code while the table is still empty, and
// the readers below turn it into false.
const Input::KeyState* KeyOf(const std::vector<Input::KeyState>& keys, int code) {
    if (code < 0 || code >= static_cast<int>(keys.size())) return nullptr;
    return &keys[static_cast<std::size_t>(code)];
}
}  // namespace

bool Input::GetKey(std::string_view key) {
    auto* k = KeyOf(keys_, KeyCodeFromName(key));
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view key) {
    auto* k = KeyOf(keys_, KeyCodeFromName(key));
    return k && k->downFrame == frame_;
}
int Input::KeyCodeDownThisFrame() {
    // When several keys go down in the same frame, the lowest code wins, not the earliest press.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].downFrame == frame_) return static_cast<int>(i);
    return -1;
}
bool Input::GetKeyUp(std::string_view key) {
    auto* k = KeyOf(keys_, KeyCodeFromName(key));
    return k && k->upFrame == frame_;
}
bool Input::GetMouseButton(int button) {
    auto* k = KeyOf(keys_, MouseButtonCode(button));
    return k && k->held;
}
bool Input::GetMouseButtonDown(int button) {
    auto* k = KeyOf(keys_, MouseButtonCode(button));
    return k && k->downFrame == frame_;
}
bool Input::GetMouseButtonUp(int button) {
    auto* k = KeyOf(keys_, MouseButtonCode(button));
    return k && k->upFrame == frame_;
}

const Touch& Input::GetTouch(int index) {
    static const Touch kNone{-1, Vec2(0), Vec2(0), TouchPhase::Ended};
    if (index < 0 || index >= touchCount()) return kNone;
    // The reference points into the list that BeginFrame rebuilds, so copy the touch to keep it
    // beyond the current frame.
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::TouchBeganThisFrame(int fingerId) {
    // This searches the fingers, not the touch list, because a Touch has just one phase and Ended
    // hides that it also began.
    for (const Finger& f : fingers_)
        if (f.id == fingerId && f.beganFrame == frame_) return true;
    return false;
}

}  // namespace tf
