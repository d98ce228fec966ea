/*
 * Moves a mission target towards its goal and handles its death. While alive it runs in a straight
 * line to fleeTo, if one is set; Kill reports the death to MissionOutcome once, then disables its
 * colliders and plays a death clip or tilts the object.
 */
#include "missions/mission_target.h"

#include <algorithm>

#include "core/mission_outcome.h"
#include "platform/anim/clip_player.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace tf {

namespace {
constexpr int kDeadBodyLayer = 16;
}

void MissionTarget::OnStart() {
    clips_ = object().GetComponentInChildren<ClipPlayer>();
    if (clips_ && fleeTo) clips_->CrossFade("sprint_forward_inPlace");
}

void MissionTarget::Kill() {
    if (killed) return;
    // Set before the report, so a Kill called again while the report is being handled returns at
    // once and counts nothing twice.
    killed = true;
    // Reported the way the kill code of soldiers and rockets reports its kills.
    if (kind == "Tank")
        MissionOutcome::TankDestroyed(object());
    else
        MissionOutcome::EnemyKilled(object());
    object().SetTag("Untagged");
    object().SetLayer(kDeadBodyLayer);
    for (auto* c : object().GetComponents<Collider>()) c->SetEnabled(false);
    if (clips_) {
        clips_->CrossFade("death_from_front_headshot", 0.1f);
        return;
    }
    // No clips (a tank): it sits tilted in its wreck.
    Vec3 angles = transform().localEulerAngles();
    angles.z += 12;
    transform().SetLocalEulerAngles(angles);
}

void MissionTarget::OnFrame() {
    Transform* to = killed ? nullptr : fleeTo.get();
    if (!to) return;
    Vec3 d = to->position() - transform().position();
    // Height is ignored, so the target stays level and keeps its own height.
    d.y = 0;
    float distance = glm::length(d);
    // Dividing by a length near 0 would give no usable direction.
    if (distance < 1e-3f) return;
    transform().SetForward(d / distance);
    // Capped at what is left: at speed 4 a 0.1 s frame allows 0.4, but with 0.25 to go it moves
    // 0.25 and does not overshoot.
    float step = std::min(fleeSpeed * Time::deltaTime(), distance);
    transform().SetPosition(transform().position() + d / distance * step);
}

void MissionTarget::Describe(TypeInfo<MissionTarget>& t) {
    t.Field("kind", &MissionTarget::kind)
        .Field("MainObjective", &MissionTarget::MainObjective)
        .Field("fleeTo", &MissionTarget::fleeTo)
        .Field("fleeSpeed", &MissionTarget::fleeSpeed)
        .Field("killed", &MissionTarget::killed)
        .Operation("Kill", &MissionTarget::Kill);
}

}  // namespace tf
