/*
 * Builds, steps and tears down one tree of scene objects. objects_ owns them in no meaningful
 * order; hierarchy order lives in roots_ and the transforms. A behaviour enters through Register,
 * is awakened by AwakenComponent, waits in pendingStart_ for RunStarts, and from then on RunHook
 * reaches it through its runnable_ bits. behaviours_ and runnable_ are parallel lists indexed by
 * sceneIndex_ and must change together. Destroy only queues a target; RunDestruction later runs
 * its last hooks, frees it and closes the gaps in those lists.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace tf {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Hooks of the objects still run (OnDisable, OnDestroy), root by root, last first; the
    // per-behaviour bookkeeping is skipped since everything goes at once.
    tearingDown_ = true;
    while (!roots_.empty()) DestroyNow(*roots_.back());
    objects_.clear();
}

// Every object starts as a root and is then moved under the parent, if one is given. The index is
// taken before the push, so it equals the new slot.
SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *obj;
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    roots_.push_back(&ref);
    if (parent) {
        ref.transform().SetParent(parent, false);
    }
    return ref;
}

void Scene::SetRoot(SceneObject& obj, bool isRoot) {
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    if (isRoot && it == roots_.end()) roots_.push_back(&obj);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

// Only behaviours get a slot in the frame lists, with 0 bits until RunStarts marks them started.
// If no hook may run yet, Awaken, Spawn or OnActivated catches up later.
void Scene::Register(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->sceneIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        runnable_.push_back(0);
    }
    if (awake_ && suspendAwaken_ == 0 && c.object().activeInHierarchy()) AwakenComponent(c);
}

void Scene::AwakenComponent(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // Queued before OnCreate, so behaviours that it adds in turn start after this one.
    pendingStart_.push_back(b);
    b->OnCreate();
    // Tested after OnCreate, which may have disabled the behaviour, switched off its object or
    // asked for its destruction.
    if (b->enabled_ && b->object().activeInHierarchy() && !b->destroyRequested_) b->OnEnable();
}

void Scene::AwakenSubtree(SceneObject& obj) {
    if (!obj.activeInHierarchy()) return;
    // Index loops: hooks may add components and children while we walk.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        // An earlier hook may have switched the object off; OnActivated creates the remaining
        // components when it comes back on.
        if (!obj.activeInHierarchy()) return;
        AwakenComponent(*obj.components_[i]);
    }
    auto children = obj.transform().children();
    for (Transform* c : children) AwakenSubtree(c->object());
}

void Scene::Awaken() {
    if (awake_) return;
    // Set before the walk, so that objects created by the hooks awaken through Register; the copy
    // of roots_ keeps the loop valid when they add roots.
    awake_ = true;
    auto roots = roots_;
    for (SceneObject* r : roots) AwakenSubtree(*r);
}

// Components that never awakened get OnCreate and OnEnable through AwakenComponent; behaviours
// created earlier get OnEnable alone, if enabled.
void Scene::OnActivated(SceneObject& obj) {
    if (!awake_ || suspendAwaken_ > 0) return;
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        if (!obj.activeInHierarchy()) return;
        Component& c = *obj.components_[i];
        if (!c.created_) {
            AwakenComponent(c);
        } else if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabled_) {
            b->OnEnable();
        }
    }
}

// Routines are stopped even for a disabled behaviour, which gets no OnDisable. Scheduled
// operations stay queued; RetireBehaviour cancels them.
void Scene::OnDeactivated(SceneObject& obj) {
    if (!awake_) return;
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(obj.components_[i].get());
        if (!b || !b->created_) continue;
        routines_.StopAllOf(*b);
        if (b->enabled_) b->OnDisable();
    }
}

// ---------------------------------------------------------------- spawning

SceneObject& Scene::CloneTree(const SceneObject& src, Transform* parent, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    // First pass of Spawn: builds the objects and bare components and records each original with
    // its copy. Field values wait until the whole tree exists.
    SceneObject& dst = CreateObject(src.name(), parent);
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    // Written directly instead of through SetActive, so no activation hook runs on a half-built
    // copy.
    dst.activeSelf_ = src.activeSelf_;
    dst.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    dst.transform().SetLocalPosition(src.transform().localPosition());
    dst.transform().SetLocalRotation(src.transform().localRotation());
    dst.transform().SetLocalScale(src.transform().localScale());
    map.map[&src] = &dst;
    map.map[&src.transform()] = &dst.transform();
    // Starts at 1 because slot 0 is the transform, which the new object already has.
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
        const Component& c = *src.components_[i];
        if (!c.type_ || !c.type_->create) {
            LogWarning({"core"}, "spawn: a component of '", src.name(),
                       "' is not registered and was not copied");
            continue;
        }
        Component& copy = dst.AddComponent(*c.type_);
        map.map[&c] = &copy;
        pairs.emplace_back(&c, &copy);
    }
    for (Transform* child : src.transform().children())
        CloneTree(child->object(), &dst.transform(), map, pairs);
    return dst;
}

// Fields are copied in a second pass, since a field on the root that points to a child can only be
// redirected once that child is in the map. The counter holds hooks back until then.
SceneObject& Scene::Spawn(const SceneObject& original, Transform* parent) {
    ++suspendAwaken_;
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject& root = CloneTree(original, parent, map, pairs);
    for (auto [src, dst] : pairs) {
        const ComponentType& t = *src->type_;
        void* s = t.cast(const_cast<Component*>(src));
        void* d = t.cast(dst);
        for (const FieldInfo& f : t.fields) f.codec->Copy(f.address(d), f.address(s), map);
    }
    --suspendAwaken_;
    if (awake_ && suspendAwaken_ == 0) AwakenSubtree(root);
    return root;
}

SceneObject& Scene::Spawn(const SceneObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent) {
    // Place before awakening so OnCreate sees the final pose.
    ++suspendAwaken_;
    // Starting from 0, the counter is now 1, so the inner Spawn goes to 2 and back to 1 and
    // awakens nothing; the subtree awakens below, once it drops to 0.
    SceneObject& root = Spawn(original, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    --suspendAwaken_;
    if (awake_ && suspendAwaken_ == 0) AwakenSubtree(root);
    return root;
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(SceneObject& obj, float delay) {
    // An immediate request shows in destroyRequested at once, a delayed one only when DestroyNow
    // runs. At time 10 a delay of 2 falls due at 12; a negative delay counts as 0.
    if (delay <= 0) obj.destroyRequested_ = true;
    pendingDestroy_.push_back({obj.life(), &obj, true, Time::time() + std::max(0.0f, delay)});
}

void Scene::Destroy(Component& c, float delay) {
    // SceneObject keeps a plain pointer to its transform and hands out references to it, so the
    // transform has to live as long as the object.
    if (dynamic_cast<Transform*>(&c)) {
        LogWarning({"core"}, "a transform cannot be destroyed on its own; destroy '",
                   c.object().name(), "'");
        return;
    }
    if (delay <= 0) c.destroyRequested_ = true;
    pendingDestroy_.push_back({c.life(), &c, false, Time::time() + std::max(0.0f, delay)});
}

void Destroy(SceneObject* obj, float delay) {
    if (obj) obj->scene().Destroy(*obj, delay);
}
void Destroy(Component* c, float delay) {
    if (c) c->scene().Destroy(*c, delay);
}

// Drops the scene's plain pointers to a behaviour about to be freed. Its slot is nulled rather
// than erased, so loops already under way keep their indexes; RunDestruction closes the gap.
void Scene::RetireBehaviour(Behaviour& b) {
    if (tearingDown_) return;
    routines_.DropAllOf(b);
    scheduler_.CancelAll(b);
    if (b.sceneIndex_ < behaviours_.size() && behaviours_[b.sceneIndex_] == &b) {
        behaviours_[b.sceneIndex_] = nullptr;
        runnable_[b.sceneIndex_] = 0;
    }
    std::erase(pendingStart_, &b);
}

// A behaviour that was never created gets neither hook. The erase at the end frees the component,
// so c must not be used after it.
void Scene::DestroyNow(Component& c) {
    SceneObject& obj = c.object();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->created_ && awake_) {
            if (b->enabled_ && obj.activeInHierarchy()) b->OnDisable();
            b->OnDestroy();
        }
        RetireBehaviour(*b);
        behavioursDirty_ = true;
    }
    auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != obj.components_.end()) obj.components_.erase(it);
}

// Nothing is freed until all hooks of the subtree have run, so a hook can still reach its parents
// and children.
void Scene::DestroyNow(SceneObject& obj) {
    // Hooks first, for the whole subtree, parents before children.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&obj};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
    for (SceneObject* o : subtree) {
        o->destroyRequested_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
            if (!b) continue;
            if (b->created_ && awake_) {
                if (b->enabled_ && o->activeInHierarchy()) b->OnDisable();
                b->OnDestroy();
            }
            RetireBehaviour(*b);
        }
    }
    behavioursDirty_ = true;
    // Unlink from the hierarchy, then free children before parents.
    if (Transform* p = obj.transform().parent()) {
        std::erase(p->children_, &obj.transform());
    } else {
        // Search from the back: whole scenes are torn down last root first.
        auto it = std::find(roots_.rbegin(), roots_.rend(), &obj);
        if (it != roots_.rend()) roots_.erase(std::next(it).base());
    }
    // Free children before parents; swap each out of the owning list (its order is not the
    // hierarchy's, which lives in the roots and the transforms).
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::size_t i = (*it)->sceneIndex_;
        // With A, B, C, D and B doomed, D moves into slot 1 and the list becomes A, D, C. The
        // doomed object is freed at the end of the pass, when the list is whole again.
        std::unique_ptr<SceneObject> doomed = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->sceneIndex_ = i;
        }
        objects_.pop_back();
    }
}

void Scene::RunDestruction() {
    if (!pendingDestroy_.empty()) {
        double now = Time::time();
        std::vector<PendingDestroy> due;
        std::erase_if(pendingDestroy_, [&](const PendingDestroy& d) {
            if (!d.life->alive) return true;
            if (d.due > now) return false;
            due.push_back(d);
            return true;
        });
        // Works on a separate list because hooks may call Destroy and grow pendingDestroy_; such
        // requests wait for the next run, even with zero delay.
        for (const PendingDestroy& d : due) {
            if (!d.life->alive) continue;  // gone with an earlier one (a parent)
            if (d.isObject) {
                DestroyNow(*static_cast<SceneObject*>(d.target));
            } else {
                DestroyNow(*static_cast<Component*>(d.target));
            }
        }
    }
    // Compacts both lists in step and keeps creation order: A, null, C becomes A, C, and the
    // sceneIndex_ of C goes from 2 to 1.
    if (behavioursDirty_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[kept] = behaviours_[i];
            runnable_[kept] = runnable_[i];
            behaviours_[kept]->sceneIndex_ = kept;
            ++kept;
        }
        behaviours_.resize(kept);
        runnable_.resize(kept);
        behavioursDirty_ = false;
    }
}

// ---------------------------------------------------------------- per-frame phases

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    // Behaviours waiting to be switched on stay in the list every frame: swap with a kept
    // buffer instead of a new vector so that costs no allocation (a Start that starts more
    // behaviours in turn gets a fresh one).
    std::vector<Behaviour*> local;
    std::vector<Behaviour*>& list = startsRunning_ ? local : startScratch_;
    const bool outer = !startsRunning_;
    startsRunning_ = true;
    list.clear();
    // pendingStart_ is now empty and collects the behaviours still switched off and those awakened
    // by an OnStart, which wait for the next RunStarts.
    list.swap(pendingStart_);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (b->isActiveAndEnabled()) {
            b->started_ = true;
            if (b->sceneIndex_ < behaviours_.size() && behaviours_[b->sceneIndex_] == b)
                runnable_[b->sceneIndex_] = b->hooks_;
            b->OnStart();
        } else {
            pendingStart_.push_back(b);  // starts once it is first switched on
        }
        // A Start may destroy a later entry (only at the end of the frame), so no fix-up here.
    }
    list.clear();
    if (outer) startsRunning_ = false;
}

// Runs one hook of every started, enabled and active behaviour, in creation order. Entries
// not started (or whose hook turned out empty) are passed over on the runnable_ bits alone.
template <class Hook>
void Scene::RunHook(std::uint8_t bit, Hook hook) {
    // The count is fixed up front, so behaviours added by a hook are not visited in this pass.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!(runnable_[i] & bit)) continue;
        Behaviour* b = behaviours_[i];
        if (!b || !(b->hooks_ & bit)) {
            // Clears only this hook's bit: with bit 2, an entry of 7 becomes 5 and the other hooks
            // go on.
            runnable_[i] &= static_cast<std::uint8_t>(~bit);
            continue;
        }
        // A switched-off behaviour keeps its bits, so it resumes later without another start.
        if (!b->started_ || !b->enabled_ || !b->object().activeInHierarchy()) continue;
        hook(*b);
        // An empty hook clears its bit; the entry is only still b if b was not destroyed.
        if (behaviours_[i] == b) runnable_[i] = b->hooks_;
    }
}

void Scene::RunPhysicsStep() {
    RunStarts();
    RunHook(Behaviour::kHookPhysics, [](Behaviour& b) { b.OnPhysicsStep(); });
}

void Scene::RunFrame() {
    RunStarts();
    RunHook(Behaviour::kHookFrame, [](Behaviour& b) { b.OnFrame(); });
}

// No starts here: a behaviour awakened during RunFrame still has 0 bits and gets its first
// OnLateFrame only after a later RunStarts.
void Scene::RunLateFrame() {
    RunHook(Behaviour::kHookLateFrame, [](Behaviour& b) { b.OnLateFrame(); });
}

void Scene::RunRoutines() { routines_.Resume(false); }
void Scene::RunEndOfFrameRoutines() { routines_.Resume(true); }
void Scene::RunScheduled() { scheduler_.RunDue(Time::time()); }

void Scene::SendAppPause(bool paused) {
    ForEachActiveBehaviour([paused](Behaviour& b) { b.OnAppPause(paused); });
}

// Unlike RunHook, this does not check started_ or runnable_. Null slots are behaviours destroyed
// since the last compaction.
void Scene::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

// ---------------------------------------------------------------- lookups

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    bool absolute = nameOrPath.front() == '/';
    if (absolute) nameOrPath.remove_prefix(1);
    std::size_t slash = nameOrPath.find('/');
    // The path "a/b/c" splits into root a and rest b/c. Roots may share a name, so a path that
    // fails under one is tried under the next.
    if (slash != std::string_view::npos || absolute) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
        for (SceneObject* r : roots_) {
            if (r->name() != rootName || !r->activeInHierarchy()) continue;
            Transform* t = r->transform().Find(rest);
            if (t && t->object().activeInHierarchy()) return &t->object();
        }
        return nullptr;
    }
    for (SceneObject* o : AllObjects())
        if (o->activeInHierarchy() && o->name() == nameOrPath) return o;
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (SceneObject* o : AllObjects())
        if (o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : AllObjects())
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

// The stack is filled in reverse so the first entry is popped first: roots A and B, with C and D
// under A, give A, C, D, B.
std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
    return out;
}

}  // namespace tf
