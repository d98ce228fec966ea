/*
 * Decides whether an input event is to be recorded, passes it to the running recorder, and on
 * replay turns a recorded event back into a call on Input or VirtualInput. Recording and replay
 * meet in ReplayEvent, whose kind tells which of its fields count.
 */
#include "platform/input/input_recording.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/input/virtual_input.h"
#include "platform/runner/replay_recorder.h"

namespace tf {

// With no current engine, input counts as given between frames and is recorded.
bool InputRecordingActive() {
    if (!ReplayRecorder::Active()) return false;
    const Engine* engine = Engine::Current();
    return !engine || !engine->simulating();
}

void NoteInput(const ReplayEvent& e) {
    // The check also guarantees that Active() is not null here.
    if (InputRecordingActive()) ReplayRecorder::Active()->Note(e);
}

void ApplyRecordedInput(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    switch (e.kind) {
        case K::Key:
            // Goes by name, so renumbering the key table does not change what a recorded key event
            // feeds.
            Input::FeedKey(e.name, e.down);
            break;
        case K::MouseButton:
            Input::FeedMouseButton(e.code, e.down);
            break;
        case K::MouseMove:
            Input::FeedMouseMove({e.x, e.y});
            break;
        case K::LockedMove:
            Input::FeedLockedMouseMove({e.x, e.y});
            break;
        case K::MousePos:
            Input::FeedMousePosition({e.x, e.y});
            break;
        case K::Wheel:
            Input::FeedMouseWheel({e.x, e.y});
            break;
        case K::Touch:
            Input::FeedTouch(e.code,
                             e.phase == ReplayEvent::Phase::Down ? Input::Phase::Down
                             : e.phase == ReplayEvent::Phase::Up ? Input::Phase::Up
                                                                 : Input::Phase::Move,
                             {e.x, e.y});
            break;
        case K::PadAxis:
            // The axis number travels in code and its value in x.
            Input::FeedGamepadAxis(static_cast<GamepadAxis>(e.code), e.x);
            break;
        case K::Axis:
            Input::SetAxis(e.name, e.x);
            break;
        case K::VirtualAxis:
            VirtualInput::SetAxis(e.name, e.x);
            break;
        case K::VirtualButton:
            VirtualInput::SetButton(e.name, e.down);
            break;
        // Listed without a default label, so that a compiler's switch warning can point out a
        // newly added kind.
        case K::Call:
        case K::FrameDelta:
        case K::Screen:
        case K::AppPause:
        case K::Pref:
            break;  // the replay player handles these itself
    }
}

}  // namespace tf
