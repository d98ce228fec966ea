#include "platform/input/script_input_feed.h"

#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/runner/input_script.h"

namespace tf {

void FeedScriptEvent(const ScriptEvent& e) {
    const bool down = e.phase == ScriptEvent::Phase::Down;
    switch (e.kind) {
        case ScriptEvent::Kind::Key:
            Input::FeedKey(e.name, down);
            break;
        case ScriptEvent::Kind::MouseButton:
            Input::FeedMouseButton(e.id, down);
            break;
        case ScriptEvent::Kind::MouseMove:
            Input::FeedMouseMove({e.x, e.y});
            break;
        case ScriptEvent::Kind::Touch:
            Input::FeedTouch(e.id,
                             e.phase == ScriptEvent::Phase::Down ? Input::Phase::Down
                             : e.phase == ScriptEvent::Phase::Up ? Input::Phase::Up
                                                                 : Input::Phase::Move,
                             {e.x, e.y});
            break;
        case ScriptEvent::Kind::Button:
            VirtualInput::SetButton(e.name, down);
            break;
        case ScriptEvent::Kind::Axis:
            Input::SetAxis(e.name, e.x);
            VirtualInput::SetAxis(e.name, e.x);
            break;
        case ScriptEvent::Kind::Call:
        case ScriptEvent::Kind::Tap:
            break;
    }
}

}  // namespace tf
