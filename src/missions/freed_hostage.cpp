#include "missions/freed_hostage.h"

#include <algorithm>
#include "platform/anim/animation_controller.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace tf {

void FreedHostage::OnStart() {
    // A civilian stands unarmed, held or freed.
    anim_ = object().GetComponentInChildren<AnimationController>();
    if (anim_) anim_->SetBool("unarmed", true);
}

void FreedHostage::Free() {
    freed = true;
    if (SceneObject* p = scene().FindWithTag("Player")) player_ = &p->transform();
    anim_ = object().GetComponentInChildren<AnimationController>();
    if (anim_) anim_->SetBool("unarmed", true);
}

void FreedHostage::OnFrame() {
    Transform* player = freed ? player_.get() : nullptr;
    if (!player) return;
    Vec3 to = player->position() - transform().position();
    to.y = 0;
    float distance = glm::length(to);
    bool walking = distance > followDistance;
    if (distance > 1e-3f) transform().SetForward(to / distance);
    if (walking) {
        float step = std::min(speed * Time::deltaTime(), distance - followDistance);
        transform().SetPosition(transform().position() + to / distance * step);
    }
    if (anim_) anim_->SetFloat("Forward", walking ? 0.5f : 0.0f);
}

}  // namespace tf
