#pragma once
// The animation step of the frame (frame_order.h step 8): every clip player, then every
// animation controller with its inverse-kinematics pass, in the order they were switched on.
// Nothing here depends on a window: a headless run evaluates the same poses.
#include <vector>

#include "platform/core/engine.h"

namespace tf {

class ClipPlayer;
class AnimationController;

class AnimationSystem final : public EngineSystem {
public:
    void Animate(Scene& scene, float dt) override;

private:
    std::vector<ClipPlayer*> players_;
    std::vector<AnimationController*> controllers_;
};

}  // namespace tf
