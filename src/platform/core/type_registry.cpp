/*
 * Looks up component types, fields and operations, calls operations through type-erased pointers
 * and resets process-wide state. The registry owns the types, and both maps point into them; the
 * pointers survive growth of the list because each type is its own heap allocation.
 */
#include "platform/core/type_registry.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"

namespace tf {

void ReadContext::Error(int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
}

void OperationInfo::Invoke(Component& c, const Value* arg) const {
    // Yields null for an operation that was never registered, since Add sets the owner, and for a
    // component the owner's cast rejects.
    void* self = owner && owner->cast ? owner->cast(&c) : nullptr;
    if (!self) {
        LogWarning({"core"}, "operation ", name, " called on a ", c.typeName(),
                   ", which does not have it");
        return;
    }
    call(self, arg);
}

const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
    // The first registration stays; the new description is destroyed on return.
    if (auto it = byCpp_.find(type->cpp); it != byCpp_.end()) return *it->second;
    if (byName_.count(type->name)) {
        // Only a warning: the later type takes over the name, while the earlier one can still be
        // found by its C++ type.
        LogWarning({"core"}, "component type name registered twice: ", type->name);
    }
    ComponentType* raw = type.get();
    // Moving the unique_ptr below does not move the type itself, so these back pointers stay
    // valid.
    for (auto& op : raw->operations) op.owner = raw;
    types_.push_back(std::move(type));
    byName_[raw->name] = raw;
    byCpp_.emplace(raw->cpp, raw);
    return *raw;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index cpp) const {
    auto it = byCpp_.find(cpp);
    return it == byCpp_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

namespace {
std::vector<std::function<void()>>& ResetHooks() {
    // A function-local static exists from its first use, so hooks may be added even during static
    // initialization.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddStaticsReset(std::function<void()> fn) { ResetHooks().push_back(std::move(fn)); }

void ResetProcessStatics() {
    Screen::ResetStatics();
    for (const auto* t : TypeRegistry::Get().All())
        if (t->resetStatics) t->resetStatics();
    // Hooks run last, in the order they were added.
    for (auto& fn : ResetHooks()) fn();
}

}  // namespace tf
