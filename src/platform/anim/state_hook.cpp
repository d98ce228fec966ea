/*
 * Keeps one process-wide table from hook name to factory, built on first use, and runs the
 * matching factory to make a hook; Has lets callers test a name without creating one.
 */
#include "platform/anim/state_hook.h"

namespace tf {

StateHookRegistry& StateHookRegistry::Get() {
    static StateHookRegistry registry;
    return registry;
}

bool StateHookRegistry::Has(std::string_view name) const {
    return factories_.count(std::string(name)) > 0;
}

std::unique_ptr<StateHook> StateHookRegistry::Create(const std::string& name, const Value* fields,
                                                     ReadContext& ctx) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second(fields, ctx);
}

}  // namespace tf
