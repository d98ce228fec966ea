#pragma once
// Walks a soldier to a fallen comrade (FieldOfView::WhichEnemyIsDied), stands there for 4 s and
// sends it back to its patrol. Enabled and aimed only by the authored scene; any sighting of
// the player switches it off.
#include "platform/core/reflect.h"

namespace tf {

class MovementTowardsDiedSoldier : public Behaviour {
public:
    static constexpr float kArriveDistance = 5;
    static constexpr float kStandSeconds = 4;

    Vec3 targetDirection{0};
    Quat targetRotation{1, 0, 0, 0};
    float Speed = 2;
    bool Once = true;

    void OnFrame() override;
    void FollowPath();

    static void Describe(TypeInfo<MovementTowardsDiedSoldier>& t);
};

}  // namespace tf
