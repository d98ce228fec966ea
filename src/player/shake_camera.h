#pragma once
// Pins its object's local position to where it was at start, every physics step. Belongs on an
// object of the camera rig whose local position nothing else moves (the parent of the main
// camera); the input mapping switches it off while the sniper scope is on.
#include "platform/core/reflect_fwd.h"

namespace tf {

class ShakeCamera : public Behaviour {
public:
    float positionShakeSpeed = 0.1f;            // not used
    Vec3 positionShakeRange{0.1f, 0.1f, 0.1f};  // not used
    Vec3 position{0};                           // the local position taken at start

    void OnStart() override;
    void OnPhysicsStep() override;

    static void Describe(TypeInfo<ShakeCamera>& t);
};

}  // namespace tf
