#pragma once
// A second follower: moves like the soldiers' path-finding follower but plays no clips and has
// no post to keep. Nothing in the game uses it; content may, for an escort or a runner.
#include "platform/nav/nav_agent.h"

namespace tf {

class ClipPlayer;

class PlayerMovementAI : public NavAgent {
public:
    bool RunUpdate = true;  // false: remove the agent at the next update
    float sleepVelocity = 0.4f;
    float animationSpeed = 0.2f;
    Ref<SceneObject> endOfPathEffect;
    Ref<ClipPlayer> anim;
    bool OnlyOnceAnim = true;
    Vec3 lastTarget{0};

    PlayerMovementAI();

    void OnStart() override;
    void OnFrame() override;
    void OnTargetReached() override;

    static void Describe(TypeInfo<PlayerMovementAI>& t);

private:
    bool warned_ = false;
};

}  // namespace tf
