#pragma once
// A player root (time companion, hub, HandleAnimations, IKHandler) whose first child is the
// soldier model template with the player's animation controller. Started by one frame; tests
// then set the hub's flags and call the ticks themselves at a 0.02 s step.
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player_fixture.h"

namespace tf::test {

struct AnimTypes {
    AnimTypes();
};

class AnimTest : public PlayerTest {
protected:
    static constexpr float kStep = 0.02f;

    // Builds and starts the player at the origin, facing +Z.
    void BuildPlayer();
    Transform* Rifle(const char* child);  // "LeftHandGrip"... on the model's rifle (by name)

    // One tick of both components, as the hub would run them.
    void Tick() {
        hub->myDelta = kStep;
        anims->Tick();
        ik->Tick();
    }

    AnimTypes animTypes_;
    StateManager* hub = nullptr;
    HandleAnimations* anims = nullptr;
    IKHandler* ik = nullptr;
    SceneObject* model = nullptr;
    AnimationController* anim = nullptr;
};

}  // namespace tf::test
