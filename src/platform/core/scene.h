#pragma once
// A scene owns its scene objects and runs their hooks in the frame order of frame_order.h.
// Only the engine's active scene is stepped; a scene being loaded is built without callbacks
// and awakened when it becomes active.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/routine_runner.h"
#include "platform/core/scene_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/type_registry.h"

namespace tf {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();  // every remaining object is disabled and destroyed, hooks included
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int buildIndex() const { return buildIndex_; }
    // A template library holds the originals that Spawn copies; it is never stepped, and
    // references into it are written as "@Template/child".
    bool isTemplateLibrary() const { return templateLibrary_; }
    void SetTemplateLibrary(bool on) { templateLibrary_ = on; }
    void SetBuildIndex(int i) { buildIndex_ = i; }

    // ---- Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of `original` (from this scene or a template library) with its components and
    // fields; references inside the copied subtree point into the copy. Placed at the world
    // pose given, under `parent` (nullptr: the root).
    SceneObject& Spawn(const SceneObject& original, const Vec3& position, const Quat& rotation,
                       Transform* parent = nullptr);
    SceneObject& Spawn(const SceneObject& original, Transform* parent = nullptr);

    // Destruction is deferred to the end of the frame (or of the frame in which the delay, in
    // scaled seconds, runs out). Destroying an object destroys its subtree.
    void Destroy(SceneObject& obj, float delay = 0);
    void Destroy(Component& c, float delay = 0);

    // ---- Lookups over active objects.
    // By name, or by path "a/b/c" from a root object.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (SceneObject* r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // Root objects, active or not, in hierarchy order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object, depth first from the roots in hierarchy order.
    std::vector<SceneObject*> AllObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    // ---- Per-scene state of platform modules (a physics world, a navigation mesh...).
    template <class T>
    T& Extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindExtension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }

    // ---- Lifecycle, driven by the engine (see frame_order.h).
    // Awakens every object built so far: OnCreate then OnEnable for each component of each
    // active object, in hierarchy order. Objects created afterwards awaken as they appear.
    void Awaken();
    bool awake() const { return awake_; }
    void RunStarts();
    void RunPhysicsStep();
    void RunFrame();
    void RunRoutines();
    void RunScheduled();
    void RunLateFrame();
    void RunEndOfFrameRoutines();
    void RunDestruction();
    void SendAppPause(bool paused);
    // Calls fn for every behaviour that is active and enabled, in creation order.
    void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;
    void AwakenSubtree(SceneObject& obj);
    void AwakenComponent(Component& c);
    void OnActivated(SceneObject& obj);    // the object just became active in the hierarchy
    void OnDeactivated(SceneObject& obj);  // the object just stopped being active
    void Register(Component& c);
    void SetRoot(SceneObject& obj, bool isRoot);
    void DestroyNow(SceneObject& obj);
    void DestroyNow(Component& c);
    void RetireBehaviour(Behaviour& b);
    SceneObject& CloneTree(const SceneObject& src, Transform* parent, CloneMap& map,
                           std::vector<std::pair<const Component*, Component*>>& pairs);

    std::string name_;
    int buildIndex_ = -1;
    bool awake_ = false;
    bool templateLibrary_ = false;
    bool tearingDown_ = false;
    int suspendAwaken_ = 0;  // > 0 while a subtree is being built (clone, load)
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; nullptr once destroyed
    // One entry per behaviours_ entry: its hook bits once it has started, else 0. The frame
    // loops pass over the rest (most of a scene: the switched-off missions' soldiers) without
    // touching the behaviours themselves.
    std::vector<std::uint8_t> runnable_;
    template <class Hook>
    void RunHook(std::uint8_t bit, Hook hook);
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startScratch_;  // RunStarts' buffer, kept
    bool startsRunning_ = false;
    struct PendingDestroy {
        std::shared_ptr<LifeToken> life;
        Object* target;
        bool isObject;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    bool behavioursDirty_ = false;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
};

// Destroy through the object's own scene.
void Destroy(SceneObject* obj, float delay = 0);
void Destroy(Component* c, float delay = 0);

}  // namespace tf
