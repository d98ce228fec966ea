/*
 * OnCreate flattens the way point hierarchy into a list, and OnFrame moves the soldier toward the
 * entry at currentPoint, turns it, and steps the index on arrival. The list is built once, so way
 * points added to the folder later are not walked.
 */
#include "enemies/path_follow.h"

#include "platform/anim/clip_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace tf {
namespace {
// A parent goes in before its children: a root R with children A and B, where A holds C, gives R,
// A, C, B.
void Collect(Transform& t, std::vector<Ref<Transform>>& out) {
    out.emplace_back(&t);
    for (Transform* c : t.children()) Collect(*c, out);
}
}  // namespace

void PathFollow::OnCreate() {
    if (PathFolder) {
        path.clear();
        Collect(*PathFolder, path);
        // With a folder present this replaces any authored starting index.
        currentPoint = 1;
    }
    anim_ = object().GetComponentInChildren<ClipPlayer>();
    if (!Movement && anim_) anim_->Play("idle");
}

void PathFollow::OnFrame() {
    if (!PathFolder || !Movement) return;
    // A group with only its root has no way point 1: nothing to walk.
    if (currentPoint < 0 || currentPoint >= static_cast<int>(path.size())) return;
    Transform* point = path[currentPoint].get();
    if (!point) return;
    const Vec3 me = transform().position();
    const Vec3 goal = point->position();
    const float e = glm::length(goal - me);
    const float dt = Time::deltaTime();
    transform().SetPosition(MoveTowards(me, goal, speed * dt));
    const Vec3 to = goal - me;
    if (to.x != 0 || to.z != 0 || to.y != 0) {
        const Quat look = LookRotation(to);
        // The smooth turn covers a share of the remaining angle: at speed 5, a 0.02 s frame turns
        // by a tenth of it.
        transform().SetRotation(LookAtMovement ? look
                                               : Slerp(transform().rotation(), look, speed * dt));
    }
    if (ClipPlayer* c = anim_.get(); c && !c->IsPlaying(kPatrolClip)) c->Play(kPatrolClip);
    // The distance was taken before this frame's step, so a point reached by the step itself may
    // count one frame later.
    if (e <= reachDist) {
        ++currentPoint;
        if (currentPoint >= static_cast<int>(path.size())) currentPoint = 1;
    }
}

void PathFollow::Describe(TypeInfo<PathFollow>& t) {
    t.Field("PathFolder", &PathFollow::PathFolder)
        .Field("speed", &PathFollow::speed)
        .Field("reachDist", &PathFollow::reachDist)
        .Field("currentPoint", &PathFollow::currentPoint)
        .Field("LookAtMovement", &PathFollow::LookAtMovement)
        .Field("Movement", &PathFollow::Movement);
}

}  // namespace tf
