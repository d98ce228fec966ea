#include "platform/runner/scene_state_hash.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/state_hash.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace tf {
namespace {
std::uint64_t ChildKey(std::uint64_t parent, std::string_view name) {
    StateHash h;
    h.AddValue(parent);
    h.AddString(name);
    return h.value() | 2;  // never 0 (no parent) nor the game-wide entry's 1
}
std::uint64_t Nth(std::uint64_t key, std::uint32_t occurrence) {
    StateHash h;
    h.AddValue(key);
    h.AddValue(static_cast<std::uint64_t>(occurrence));
    return h.value() | 2;
}
}  // namespace

std::uint64_t SceneStateHash::HashObject(const SceneObject& o) {
    StateHash h;
    h.AddString(o.name());
    h.AddValue(o.activeSelf());
    h.AddValue(o.activeInHierarchy());
    h.AddValue(o.layer());
    // An inactive object does not play: what it holds matters again when it is switched on,
    // and by then it shows.
    if (!o.activeInHierarchy()) return h.value();
    const Transform& t = o.transform();
    h.AddValue(t.localPosition());
    h.AddValue(t.localRotation());
    h.AddValue(t.localScale());
    const auto& comps = o.components();
    h.AddValue(static_cast<std::uint64_t>(comps.size()));
    for (std::size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        const ComponentType* type = c->type();
        if (!type) continue;
        void* self = type->cast(c);
        for (const FieldInfo& f : type->fields) f.codec->Hash(f.address(self), h);
    }
    return h.value();
}

std::uint64_t SceneStateHash::HashGameState() {
    // Types are registered at start-up; the statics list is taken again only if more came.
    const auto& registry = TypeRegistry::Get();
    if (registry.size() != typesSeen_) {
        statics_.clear();
        for (const ComponentType* t : registry.All())
            for (const StaticInfo& s : t->statics) statics_.push_back(&s);
        typesSeen_ = registry.size();
    }
    StateHash h;
    h.AddValue(Time::time());
    h.AddValue(Time::fixedTime());
    h.AddValue(Time::timeScale());
    h.AddValue(Random::stream().state());
    for (const StaticInfo* s : statics_) s->codec->Hash(s->address, h);
    return h.value();
}

std::uint64_t SceneStateHash::KeyOf(std::uint64_t parentKey, std::string_view name,
                                    std::uint32_t occurrence) {
    const std::uint64_t key = ChildKey(parentKey, name);
    return occurrence == 0 ? key : Nth(key, occurrence);
}

template <class List, class Get>
void SceneStateHash::PushChildren(const List& children, std::uint64_t parentKey, Get transformOf) {
    const std::size_t n = children.size();
    if (n == 0) return;
    siblings_.clear();
    for (std::size_t i = 0; i < n; ++i)
        siblings_.push_back({ChildKey(parentKey, transformOf(children[i])->object().name()), i, 0});
    // Equal names give equal keys: the second and later of them (in hierarchy order) are told
    // apart by their count, and so are their children, whose keys derive from theirs. Sorted by
    // (key, place), so each run of equals is in hierarchy order.
    auto byKey = [](const Sibling& a, const Sibling& b) {
        return a.key != b.key ? a.key < b.key : a.place < b.place;
    };
    std::sort(siblings_.begin(), siblings_.end(), byKey);
    for (std::size_t i = 1; i < n; ++i) {
        if (siblings_[i].key != siblings_[i - 1].key) continue;
        const std::uint64_t base = siblings_[i - 1].key;
        std::size_t end = i;
        while (end < n && siblings_[end].key == base) ++end;
        for (std::size_t k = i; k < end; ++k) {
            siblings_[k].occurrence = static_cast<std::uint32_t>(k - i + 1);
            siblings_[k].key = Nth(base, siblings_[k].occurrence);
        }
        i = end - 1;
    }
    // Back to hierarchy order, pushed last first.
    std::sort(siblings_.begin(), siblings_.end(),
              [](const Sibling& a, const Sibling& b) { return a.place > b.place; });
    for (const Sibling& c : siblings_)
        stack_.push_back({transformOf(children[c.place]), c.key, parentKey, c.occurrence});
}

void SceneStateHash::Compute(const Scene& scene) {
    entries_.clear();
    entries_.push_back({kGameStateKey, HashGameState(), 0, 0, nullptr});
    // Depth first in hierarchy order, as Scene::AllObjects lists them, without its list.
    PushChildren(scene.roots(), 0, [](const SceneObject* o) { return &o->transform(); });
    while (!stack_.empty()) {
        const Pending p = stack_.back();
        stack_.pop_back();
        const SceneObject& o = p.t->object();
        entries_.push_back({p.key, HashObject(o), p.parentKey, p.occurrence, &o});
        PushChildren(p.t->children(), p.key, [](const Transform* t) { return t; });
    }
    StateHash all;
    all.AddValue(static_cast<std::uint64_t>(entries_.size()));
    for (const Entry& e : entries_) {
        all.AddValue(e.key);
        all.AddValue(e.hash);
    }
    combined_ = all.value();
}

std::string SceneStateHash::EntryName(const Entry& e) {
    return e.object ? e.object->Path() : std::string(kGameStateName);
}

}  // namespace tf
