/*
 * Moves a freed hostage after the player along the ground. Free looks up the player and the clip
 * player once, and OnFrame then turns, steps and switches clips from those references; without a
 * player it does nothing.
 */
#include "missions/freed_hostage.h"

#include <algorithm>

#include "platform/anim/clip_player.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace tf {

void FreedHostage::Free() {
    freed = true;
    if (SceneObject* p = scene().FindWithTag("Player")) player_ = &p->transform();
    clips_ = object().GetComponentInChildren<ClipPlayer>();
}

void FreedHostage::OnFrame() {
    Transform* player = freed ? player_.get() : nullptr;
    if (!player) return;
    Vec3 to = player->position() - transform().position();
    // Height is ignored, so the hostage stays level and keeps its own y.
    to.y = 0;
    float distance = glm::length(to);
    bool walk = distance > followDistance;
    // Skips the turn when the two almost coincide, where the division has no usable direction.
    if (distance > 1e-3f) transform().SetForward(to / distance);
    if (walk) {
        // Capped so it stops on the ring: at 2.5 m/s and 0.02 s the step is 0.05 m, but from 2.03
        // m away it is 0.03 m.
        float step = std::min(speed * Time::deltaTime(), distance - followDistance);
        transform().SetPosition(transform().position() + to / distance * step);
    }
    // Walking while it catches up, breathing on the spot once it stands by the player.
    if (clips_ && walk != walking_) clips_->CrossFade(walk ? "patrol_walk" : "breathing_idle");
    // Remembered so that a cross-fade starts on a change of state, not on each frame.
    walking_ = walk;
}

}  // namespace tf
