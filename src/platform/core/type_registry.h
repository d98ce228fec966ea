#pragma once
// The one table of component types: their fields (name, type, default) and their operations
// callable by name. The scene loader, scheduled operations, button and animation-event
// bindings, the state dump and the inspector all read it. Types are described in their own
// header with a static Describe(TypeInfo<T>&) (see reflect.h) and registered by their module.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/value.h"

namespace tf {

class Component;
class Behaviour;
class Object;
class SceneObject;
class StateHash;

// Where a value is being read from, and what it still needs once every object exists.
struct PendingRef {
    std::string path;
    int line = 0;
    SceneObject* from = nullptr;  // the object holding the field, for relative paths
    std::string wanted;           // what the field holds, for messages
    // Assigns the resolved target; returns false when it is of the wrong kind.
    std::function<bool(SceneObject* obj, Component* comp)> assign;
    // The field it was read into. Reading that field again drops it: the new value may have
    // freed the storage `assign` writes to (a list that was resized).
    const void* field = nullptr;
};

struct ReadContext {
    std::string file;
    SceneObject* self = nullptr;
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;
    std::unordered_set<const void*> fieldsWithRefs;  // the `field`s of `refs`
    // Records "file:line: message".
    void Error(int line, const std::string& message);
    bool ok() const { return errors.empty(); }
};

// Maps originals to their copies while a subtree is cloned, so references inside the copied
// subtree point into the copy.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(const Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? const_cast<Object*>(o) : it->second;
    }
};

// How one C++ value type is read from content, written to dumps and copied into clones.
class Codec {
public:
    virtual ~Codec() = default;
    virtual std::string TypeName() const = 0;
    // On a type mismatch: reports through ctx and leaves *dst unchanged.
    virtual void Read(const Value& v, void* dst, ReadContext& ctx) const = 0;
    virtual Value Write(const void* src) const = 0;
    virtual void Copy(void* dst, const void* src, const CloneMap& map) const = 0;
    // Adds the value's state to a replay hash, allocating nothing. Asset handles (clips,
    // meshes) add nothing: they are content, not state that play changes.
    virtual void Hash(const void* src, StateHash& h) const = 0;
};

// Every number in content lies within this magnitude (a million units, degrees, seconds):
// larger values are typing mistakes that overflow later arithmetic.
inline constexpr double kMaxContentMagnitude = 1e6;
// The largest extent of one thing in the world (a ground collider, a terrain): 4 km, which a
// navigation bake still covers in seconds.
inline constexpr double kMaxWorldSize = 4000;

struct FieldInfo {
    std::string name;
    const Codec* codec = nullptr;
    std::function<void*(void* self)> address;  // self is the owner, as its described type
    // The range of every number in the field's value (each element of a vector or list);
    // TypeInfo::Range narrows it where a size, speed, count or resolution drives allocation.
    double min = -kMaxContentMagnitude;
    double max = kMaxContentMagnitude;
    // For a field that names a content file (a controller, a sprite): the problem with a
    // name ("" when it is good), checked for each non-empty string in the field's value.
    std::string (*checkName)(const std::string& name) = nullptr;
};

struct OperationInfo {
    std::string name;
    std::string argType;  // empty for no argument
    std::function<void(void* self, const Value* arg)> call;
    const struct ComponentType* owner = nullptr;
    // Calls on a component of the owning type (or a subclass).
    void Invoke(Component& c, const Value* arg) const;
};

// A process-wide static of a class (a singleton's Instance, a shared request flag), read by the
// state dump.
struct StaticInfo {
    std::string name;
    const Codec* codec = nullptr;
    const void* address = nullptr;
};

struct ComponentType {
    std::string name;
    std::type_index cpp{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> cast;  // Component* -> the described type, as void*
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::function<void()> resetStatics;  // absent when the class has no statics
    std::vector<StaticInfo> statics;     // registered with TypeInfo::Static
    // Run-time state that is not a field (an animation controller's parameters and states),
    // for the state dump; absent for most types.
    std::function<Value(const Component&)> dumpState;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registering the same class again is a no-op; the name must be unique.
    ComponentType& Add(std::unique_ptr<ComponentType> type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index cpp) const;
    std::vector<const ComponentType*> All() const;  // in registration order
    std::size_t size() const { return types_.size(); }

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byCpp_;
};

// Process-wide state reset, so tests (and a restarted engine) begin from a clean slate:
// every registered type's statics, plus any hook added here.
void AddStaticsReset(std::function<void()> fn);
void ResetProcessStatics();

}  // namespace tf
