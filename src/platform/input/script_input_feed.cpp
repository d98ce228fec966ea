/*
 * Connects the input script to the input state in two separate steps. CheckScriptNames looks
 * through a whole script and collects messages about names that cannot work; FeedScriptEvent then
 * applies one event at a time and reports nothing itself, so the check belongs before the run.
 */
#include "platform/input/script_input_feed.h"

#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/input/virtual_input.h"
#include "platform/runner/input_script.h"

namespace tf {

void FeedScriptEvent(const ScriptEvent& e) {
    // True for Down alone; the touch case reads the phase again because it also has to tell Move
    // from Up.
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
            break;
    }
}

// Looks at key and call events; button and axis names pass unchecked.
bool CheckScriptNames(const InputScript& script, const std::string& file,
                      std::vector<std::string>& errors) {
    // errors may already hold messages from elsewhere, so the result depends on whether this call
    // added any.
    const std::size_t before = errors.size();
    for (const ScriptEvent& e : script.events()) {
        std::string problem;
        if (e.kind == ScriptEvent::Kind::Key && KeyCodeFromName(e.name) < 0) {
            problem = "unknown key '" + e.name + "'";
        } else if (e.kind == ScriptEvent::Kind::Call) {
            // "Door.Open" splits into type "Door" and operation "Open". Without a dot, find
            // returns npos and npos + 1 wraps to 0, so both parts become the whole text.
            auto dot = e.target.find('.');
            std::string type = e.target.substr(0, dot), op = e.target.substr(dot + 1);
            const ComponentType* t = TypeRegistry::Get().Find(type);
            const OperationInfo* info = t ? t->FindOperation(op) : nullptr;
            if (!t)
                problem = "unknown component type '" + type + "'";
            else if (!info)
                problem = type + " has no operation '" + op + "'";
            else if (info->argType.empty() && !e.argument.empty())
                problem = e.target + " takes no argument";
        }
        if (!problem.empty())
            errors.push_back(file + ":" + std::to_string(e.line) + ": " +
                             InputScript::Printable(problem));
    }
    return errors.size() == before;
}

}  // namespace tf
