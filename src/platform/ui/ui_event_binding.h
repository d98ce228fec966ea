#pragma once
// A UI event bound to a named operation of a component in the scene file:
//   { "target": "Canvas/Menu", "component": "ButtonController", "operation": "NextButton" }
// An operation with an argument gets the event's value (a slider's value, a toggle's flag)
// or, when given, the binding's own "argument" (JSON text such as 2, true or "Easy").
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

struct UiEventBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    std::string argument;

    static void Describe(TypeInfo<UiEventBinding>& t) {
        t.Field("target", &UiEventBinding::target)
            .Field("component", &UiEventBinding::component)
            .Field("operation", &UiEventBinding::operation)
            .Field("argument", &UiEventBinding::argument);
    }
};

// Calls every binding in order. A missing target, component or operation is reported in the
// log (naming `source`, the element's path) and skipped.
void InvokeBindings(const std::vector<UiEventBinding>& bindings, const Value* eventValue,
                    const std::string& source);

}  // namespace tf
