/*
 * Keeps the list of registered targets and passes blasts and noise to those in reach. Callbacks
 * may change the list or start another walk, so walking_ counts the walks in progress and
 * Unregister only nulls entries meanwhile. count_ is kept apart because list_.size() would include
 * those nulls. The list does not own its targets, so each must unregister before it is destroyed.
 */
#include "combat/combat_target.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace tf {

Vec3 CombatTarget::CombatPosition() const {
    SceneObject* root = CombatRoot();
    return root ? root->transform().position() : Vec3{0};
}

CombatTargets::WalkGuard::~WalkGuard() {
    // Erasing when an inner walk ends would shift entries under the index of the outer one.
    if (--walking_ == 0 && holes_) {
        list_.erase(std::remove(list_.begin(), list_.end(), nullptr), list_.end());
        holes_ = false;
    }
}

void CombatTargets::Register(CombatTarget& t) {
    if (IsRegistered(t)) return;
    if (list_.capacity() == 0) list_.reserve(128);
    list_.push_back(&t);
    ++count_;
}

void CombatTargets::Unregister(CombatTarget& t) {
    auto it = std::find(list_.begin(), list_.end(), &t);
    // Returning here keeps count_ right when a target is removed twice, since a nulled entry is no
    // longer found.
    if (it == list_.end()) return;
    --count_;
    if (walking_ > 0) {
        *it = nullptr;
        holes_ = true;
    } else {
        list_.erase(it);
    }
}

bool CombatTargets::IsRegistered(const CombatTarget& t) {
    return std::find(list_.begin(), list_.end(), &t) != list_.end();
}

CombatTarget* CombatTargets::Owning(const SceneObject& obj) {
    // Climbing the parents in the outer loop makes the nearest root win when one target sits below
    // another.
    for (const Transform* tr = &obj.transform(); tr; tr = tr->parent()) {
        const SceneObject* o = &tr->object();
        for (CombatTarget* t : list_)
            if (t && t->CombatRoot() == o) return t;
    }
    return nullptr;
}

std::size_t CombatTargets::BlastAt(const Blast& blast) {
    CombatTarget* struck = blast.struck ? Owning(*blast.struck) : nullptr;
    bool struckDone = false;
    std::size_t calls = ForEachWithin(blast.center, blast.radius, [&](CombatTarget& t, float) {
        // Remembers that the walk reached the struck target, so it does not get a second OnBlast
        // below.
        if (&t == struck) struckDone = true;
        t.OnBlast(blast);
    });
    // The struck target may sit farther than the radius from the blast's centre (a long tank
    // hull); it was hit all the same. It may also have unregistered during the walk.
    if (struck && !struckDone && IsRegistered(*struck)) {
        struck->OnBlast(blast);
        ++calls;
    }
    return calls;
}

std::size_t CombatTargets::NoiseAt(const Noise& noise) {
    return ForEachWithin(noise.origin, noise.radius,
                         [&](CombatTarget& t, float) { t.OnNoise(noise); });
}

// Call this outside any walk: a running loop would go on indexing the old length, and its guard
// would take walking_ to -1.
void CombatTargets::ResetStatics() {
    list_.clear();
    count_ = 0;
    walking_ = 0;
    holes_ = false;
    interceptor_ = nullptr;
}

}  // namespace tf
