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
    std::vector<ClipPlayer*> players = reg->players;
    for (ClipPlayer* p : players)
        if (p->isActiveAndEnabled()) p->Evaluate(dt);
    std::vector<AnimationController*> controllers = reg->controllers;
    for (AnimationController* c : controllers)
        if (c->isActiveAndEnabled()) c->Evaluate(dt);
}

}  // namespace tf
