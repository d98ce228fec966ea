#include "platform/runner/scene_state_hash.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/state_hash.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace tf {
namespace {
std::uint64_t ChildKey(std::uint64_t parent, const std::string& name) {
    StateHash h;
    h.AddValue(parent);
    h.AddString(name);
    return h.value() | 2;  // never 0 (no parent) nor the game-wide entry's 1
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

// Siblings of one name get one key from their path: the second and later (in hierarchy order)
// are told apart by their place among them, and so are their children, which inherit the key.
void SceneStateHash::MakeKeysUnique() {
    for (int pass = 0; pass < 8; ++pass) {
        byKey_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) byKey_.emplace_back(entries_[i].key, i);
        std::sort(byKey_.begin(), byKey_.end());
        bool changed = false;
        for (std::size_t i = 1; i < byKey_.size(); ++i) {
            if (byKey_[i].first != byKey_[i - 1].first) continue;
            // A run of equal keys, in hierarchy order by the sort's second member.
            std::size_t end = i;
            while (end < byKey_.size() && byKey_[end].first == byKey_[i - 1].first) ++end;
            for (std::size_t k = i; k < end; ++k) {
                StateHash h;
                h.AddValue(byKey_[k].first);
                h.AddValue(static_cast<std::uint64_t>(k - i + 1));
                entries_[byKey_[k].second].key = h.value() | 2;
            }
            i = end - 1;
            changed = true;
        }
        if (!changed) return;
    }
}

void SceneStateHash::Compute(const Scene& scene) {
    constexpr std::size_t kNone = ~std::size_t{0};
    entries_.clear();
    parents_.clear();
    entries_.push_back({kGameStateKey, HashGameState(), 0, nullptr});
    parents_.push_back(kNone);
    // Depth first in hierarchy order, as Scene::AllObjects lists them, without its list.
    const auto& roots = scene.roots();
    for (auto r = roots.rbegin(); r != roots.rend(); ++r)
        stack_.emplace_back(&(*r)->transform(), kNone);
    while (!stack_.empty()) {
        const auto [t, parent] = stack_.back();
        stack_.pop_back();
        const SceneObject& o = t->object();
        const std::uint64_t key = ChildKey(parent == kNone ? 0 : entries_[parent].key, o.name());
        const std::size_t self = entries_.size();
        entries_.push_back({key, HashObject(o), 0, &o});
        parents_.push_back(parent);
        const auto& children = t->children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack_.emplace_back(*c, self);
    }
    MakeKeysUnique();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (parents_[i] != kNone) entries_[i].parentKey = entries_[parents_[i]].key;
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
