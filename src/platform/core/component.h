#pragma once
// Components live on scene objects. `Component` is the bare kind (a transform, a collider's
// data); `Behaviour` adds the enable flag, the lifecycle hooks, scheduled operations and
// resumable routines. The order in which the engine calls the hooks is written down once, in
// frame_order.h, and tested.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tf {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    // The registered type (absent for component classes that were never registered).
    const ComponentType* type() const { return type_; }
    // The registered type name, or "?" for an unregistered class.
    std::string_view typeName() const;

    // Sibling lookups on the same scene object.
    template <class T>
    T* GetComponent() const;

    // Destruction was requested; the component still exists until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Behaviour;
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool created_ = false;  // OnCreate has run (or would have, for a bare component)
    bool destroyRequested_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Raises OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // How many times SetEnabled has switched any behaviour on or off: a reader that keeps an
    // answer about who is enabled knows from it when to look again.
    static std::uint64_t EnableChanges() { return enableChanges_; }

    // ---- Scheduled operations: operations of this component's registered type, by name,
    // after a delay in scaled seconds. They run even while the object is switched off and are
    // dropped with the component. An unknown name is reported in the log and ignored.
    void Schedule(std::string_view operation, float delaySeconds);
    void ScheduleRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void Cancel(std::string_view operation);  // every pending run of that name
    void CancelAll();
    bool IsScheduled(std::string_view operation) const;

    // ---- Resumable routines. A routine runs at once up to its first wait; it is stopped
    // when the object is switched off or the component destroyed (not when merely disabled).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // ---- Hooks. Override what you need; never call these base versions yourself (the
    // per-frame ones note that they are not overridden so the engine stops calling them).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() { hooks_ &= ~kHookPhysics; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnContact(const Collision&) {}
    virtual void OnFrame() { hooks_ &= ~kHookFrame; }
    virtual void OnLateFrame() { hooks_ &= ~kHookLateFrame; }
    virtual void OnIKPass(int /*layer*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    bool started() const { return started_; }

    // For the reflection table: the enable flag is a field of every behaviour.
    static bool Behaviour::*EnabledField() { return &Behaviour::enabled_; }

private:
    friend class Scene;
    friend class SceneObject;
    static constexpr std::uint8_t kHookPhysics = 1, kHookFrame = 2, kHookLateFrame = 4;
    static inline std::uint64_t enableChanges_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    std::size_t sceneIndex_ = 0;  // position in the scene's behaviour list
    std::uint8_t hooks_ = kHookPhysics | kHookFrame | kHookLateFrame;
};

}  // namespace tf
