/*
 * Answers whether an alert relay near a point could still change anybody, using a cached list of
 * the soldiers not yet relayed to. Join and Leave maintain the full membership and advance a
 * counter. AnyToRelayNear calls Refresh first, which rebuilds the list only if one of three
 * counters has moved since the last build.
 */
#include "enemies/alerted_pack.h"

#include "enemies/field_of_view.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace tf {

std::vector<FieldOfView*>& AlertedPack::members() {
    static auto* list = new std::vector<FieldOfView*>;
    return *list;
}

std::vector<FieldOfView*>& AlertedPack::toRelay() {
    static auto* list = new std::vector<FieldOfView*>;
    return *list;
}

void AlertedPack::Join(FieldOfView& soldier) {
    members().push_back(&soldier);
    ++membership_;
}

void AlertedPack::Leave(FieldOfView& soldier) {
    std::erase(members(), &soldier);
    // Removed from the relay list at once, not at the next Refresh, so neither list keeps a
    // pointer to a departed soldier.
    std::erase(toRelay(), &soldier);
    ++membership_;
}

void AlertedPack::Refresh() {
    // madeMembership_ starts at the largest 64-bit value while membership_ starts at 0, so the
    // first call always builds.
    if (madeMembership_ == membership_ && madeLowerings_ == AlertFlag::Lowerings() &&
        madeEnables_ == Behaviour::EnableChanges())
        return;
    toRelay().clear();
    for (FieldOfView* s : members())
        if (!s->Relayed()) toRelay().push_back(s);
    madeMembership_ = membership_;
    madeLowerings_ = AlertFlag::Lowerings();
    madeEnables_ = Behaviour::EnableChanges();
    ++builds_;
}

bool AlertedPack::AnyToRelayNear(const Vec3& center, float radius) {
    Refresh();
    const float reach = radius + 0.01f;
    for (FieldOfView* s : toRelay()) {
        if (s->Relayed()) continue;  // alerted since the list was made
        for (const auto& c : s->object().components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider) continue;
            const Vec3 d = collider->ClosestPoint(center) - center;
            // Squared lengths are compared to avoid a square root: a radius of 15 gives a reach of
            // 15.01, so the limit is about 225.3.
            if (glm::dot(d, d) <= reach * reach) return true;
        }
    }
    return false;
}

}  // namespace tf
