#include "enemies/alerted_pack.h"

#include <algorithm>

#include "enemies/field_of_view.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace tf {

void AlertedPack::Join(FieldOfView& soldier) {
    members_.push_back(&soldier);
    ++membership_;
}

void AlertedPack::Leave(FieldOfView& soldier) {
    members_.erase(std::remove(members_.begin(), members_.end(), &soldier), members_.end());
    toRelay_.erase(std::remove(toRelay_.begin(), toRelay_.end(), &soldier), toRelay_.end());
    ++membership_;
}

void AlertedPack::Refresh() {
    if (madeMembership_ == membership_ && madeLowerings_ == AlertFlag::Lowerings() &&
        madeEnables_ == Behaviour::EnableChanges())
        return;
    toRelay_.clear();
    for (FieldOfView* s : members_)
        if (!s->Relayed()) toRelay_.push_back(s);
    madeMembership_ = membership_;
    madeLowerings_ = AlertFlag::Lowerings();
    madeEnables_ = Behaviour::EnableChanges();
    ++builds_;
}

bool AlertedPack::AnyToRelayNear(const Vec3& center, float radius) {
    Refresh();
    const float reach = radius + 0.01f;
    for (FieldOfView* s : toRelay_) {
        if (s->Relayed()) continue;  // alerted since the list was made
        for (const auto& c : s->object().components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider) continue;
            const Vec3 d = collider->ClosestPoint(center) - center;
            if (glm::dot(d, d) <= reach * reach) return true;
        }
    }
    return false;
}

}  // namespace tf
