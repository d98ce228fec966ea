#include "platform/anim/animation_system.h"

#include <vector>

#include "platform/anim/anim_registry.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/clip_player.h"

namespace tf {

void AnimationSystem::Animate(Scene& scene, float dt) {
    auto* reg = scene.FindExtension<AnimRegistry>();
    if (!reg) return;
    // Hooks and events may switch components on or off: walk copies. Destruction is deferred
    // to the end of the frame, so the pointers stay valid for the whole step.
    // The copies keep their buffers from frame to frame (the frame path allocates nothing).
    players_.assign(reg->players.begin(), reg->players.end());
    for (ClipPlayer* p : players_)
        if (p->isActiveAndEnabled()) p->Evaluate(dt);
    controllers_.assign(reg->controllers.begin(), reg->controllers.end());
    for (AnimationController* c : controllers_)
        if (c->isActiveAndEnabled()) c->Evaluate(dt);
}

}  // namespace tf
