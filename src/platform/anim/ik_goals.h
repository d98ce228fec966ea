#pragma once
// What the game asks of the inverse-kinematics pass, set inside Behaviour::OnIKPass through
// the controller (SetIKPosition, SetLookAtWeight...). Every pass starts from zero weights.
#include "platform/core/math.h"

namespace tf {

enum class AvatarGoal { LeftHand, RightHand, LeftFoot, RightFoot };
enum class AvatarHint { LeftElbow, RightElbow, LeftKnee, RightKnee };

struct IKGoals {
    struct Goal {
        Vec3 position{0};           // world
        Quat rotation{1, 0, 0, 0};  // world
        float positionWeight = 0;   // 0..1
        float rotationWeight = 0;   // 0..1
    };
    struct Hint {
        Vec3 position{0};  // world
        float weight = 0;  // 0..1
    };
    Goal goals[4];
    Hint hints[4];
    float lookWeight = 0;      // 0..1, overall
    float bodyWeight = 0;      // 0..1, spine and chest
    float headWeight = 1;      // 0..1, neck and head
    float eyesWeight = 0;      // 0..1, eye bones when mapped
    float clampWeight = 0.5f;  // 0 free, 0.5 within 90 degrees of the body's forward, 1 no turn
    Vec3 lookPosition{0};      // world

    void Reset() { *this = IKGoals(); }
};

}  // namespace tf
