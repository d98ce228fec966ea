/*
 * Resolves each binding by target, component name and operation name at the moment the event
 * fires, so scene changes since loading are respected and one broken binding does not stop those
 * after it.
 */
#include "platform/ui/ui_event_binding.h"

#include "platform/content/json_reader.h"
#include "platform/core/log.h"

namespace tf {

void InvokeBindings(const std::vector<UiEventBinding>& bindings, const Value* eventValue,
                    const std::string& source) {
    // Copied: an operation may destroy or rebind the element that raised the event.
    const std::vector<UiEventBinding> calls = bindings;
    for (const UiEventBinding& b : calls) {
        SceneObject* obj = b.target.get();
        if (!obj) {
            LogWarning({"ui"}, "ui: ", source, ": event target of '", b.operation, "' is missing");
            continue;
        }
        Component* c = obj->GetComponent(b.component);
        const OperationInfo* op = c && c->type() ? c->type()->FindOperation(b.operation) : nullptr;
        if (!op) {
            LogWarning({"ui"}, "ui: ", source, ": no operation '", b.component, ".", b.operation,
                       "' on '", obj->Path(), "'");
            continue;
        }
        Value arg;
        // Stays null for an operation that takes no argument, even if the binding or the event
        // supplies one.
        const Value* a = nullptr;
        if (!op->argType.empty()) {
            if (!b.argument.empty()) {
                std::vector<std::string> errors;
                // Text that does not parse as JSON is passed on whole as a string, and its parse
                // errors are dropped rather than logged.
                if (!ParseJson(b.argument, source, arg, errors)) arg = Value(b.argument);
                a = &arg;
            } else {
                a = eventValue;
            }
        }
        op->Invoke(*c, a);
    }
}

}  // namespace tf
