#pragma once
// State hooks: game classes bound by name to states of a controller file, called when the
// state is entered (at the start of the transition into it, or on Play), on every animation
// update while it is current or being faded into, and when it is left (when the transition
// away from it completes, or on Play of another state).
//
//   class EnableBool_AnimBehavior final : public StateHook {
//   public:
//       std::string boolName; bool status = false, resetOnExit = false;
//       void OnStateEnter(AnimationController& c, const AnimStateInfo&, int) override {...}
//       static void Describe(TypeInfo<EnableBool_AnimBehavior>& t) {
//           t.Field("boolName", &EnableBool_AnimBehavior::boolName) ...;
//       }
//   };
//   RegisterStateHook<EnableBool_AnimBehavior>("EnableBool_AnimBehavior");
//
// Each controller instance gets its own hook objects, with the fields the file gives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/reflect.h"

namespace tf {

class AnimationController;

// A state as hooks and queries see it.
struct AnimStateInfo {
    std::string_view name;
    int layer = 0;
    float normalizedTime = 0;  // 0 at entry, 1 after one length; keeps growing when looping
    float length = 0;          // seconds at speed 1 (blends: the weighted clip lengths)
    float speed = 1;           // the state's speed times the controller's
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class StateHook {
public:
    virtual ~StateHook() = default;
    virtual void OnStateEnter(AnimationController&, const AnimStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(AnimationController&, const AnimStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(AnimationController&, const AnimStateInfo&, int /*layer*/) {}
};

class StateHookRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateHook>(const Value* fields, ReadContext&)>;
    static StateHookRegistry& Get();

    // Registering a name again replaces the factory.
    void Add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
    bool Has(std::string_view name) const;
    // nullptr when the name is unknown.
    std::unique_ptr<StateHook> Create(const std::string& name, const Value* fields,
                                      ReadContext& ctx) const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

template <class T>
void RegisterStateHook(std::string name) {
    static_assert(std::is_base_of_v<StateHook, T>);
    StateHookRegistry::Get().Add(std::move(name), [](const Value* fields, ReadContext& ctx) {
        auto hook = std::make_unique<T>();
        if constexpr (Describable<T>) {
            if (fields) CodecTraits<T>::Read(*fields, *hook, ctx);
        } else if (fields && fields->size() > 0) {
            ctx.Error(fields->line(), "this state hook has no fields");
        }
        return std::unique_ptr<StateHook>(std::move(hook));
    });
}

}  // namespace tf
