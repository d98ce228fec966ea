#pragma once
// Pins a soldier's left hand to a grip (the rifle's fore-end) in the inverse-kinematics pass.
#include "platform/core/reflect.h"

namespace tf {

class AnimationController;

class EnemyLefthandIk : public Behaviour {
public:
    Ref<Transform> leftHandIkTarget;  // may be absent: the hand is left alone

    void OnCreate() override;
    void OnFrame() override { Pin(); }
    void OnIKPass(int) override { Pin(); }

    static void Describe(TypeInfo<EnemyLefthandIk>& t) {
        t.Field("leftHandIkTarget", &EnemyLefthandIk::leftHandIkTarget);
    }

private:
    void Pin();
    Ref<AnimationController> anim_;
};

}  // namespace tf
