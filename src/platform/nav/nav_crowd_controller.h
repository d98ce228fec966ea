#pragma once
// Local avoidance: makes the object an agent of the scene's DetourCrowd. The owner asks for a
// velocity with Move; the crowd steers around other agents and the mesh edges, and moves the
// object (once per frame, before the frame hooks). Move returns the velocity the crowd
// actually gives the agent.
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace tf {

class NavCrowdController : public Behaviour {
public:
    float radius = 0.5f;         // units
    float height = 2.0f;         // units
    float maxSpeed = 6;          // units/s
    float maxAcceleration = 20;  // units/s²
    float separationWeight = 2;

    // Asks for `desiredVelocity` (units/s); returns the avoidance velocity of the last update.
    Vec3 Move(const Vec3& desiredVelocity);
    Vec3 velocity() const { return velocity_; }
    bool inCrowd() const { return agent_ >= 0; }
    // Held back by the agents around it: for a while it made less than a third of the speed
    // it asked for. A blocked agent waits its turn (asks the crowd for nothing), then tries
    // again with the crowd's cheap avoidance, until it moves freely again.
    bool blocked() const { return blocked_; }
    // Waiting its turn, or asking for no speed: the crowd samples no avoidance for it (a
    // standing agent's samples would all be at zero speed anyway). Overlapping agents still
    // push it aside.
    bool standing() const { return standing_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<NavCrowdController>& t) {
        t.Field("radius", &NavCrowdController::radius)
            .Field("height", &NavCrowdController::height)
            .Field("maxSpeed", &NavCrowdController::maxSpeed)
            .Field("maxAcceleration", &NavCrowdController::maxAcceleration)
            .Field("separationWeight", &NavCrowdController::separationWeight);
    }

private:
    friend class NavMesh;
    int agent_ = -1;
    Vec3 requested_{0};
    Vec3 velocity_{0};
    Vec3 placedAt_{0};  // where the crowd last put the object
    bool wantsCrowd_ = false;
    bool blocked_ = false;
    bool standing_ = false;
    bool paramsBlocked_ = false;  // what the crowd's parameters were last set for
    float slowFor_ = 0;           // seconds in a row the crowd gave it too little of its speed
    float waitFor_ = 0;           // seconds left waiting its turn
};

}  // namespace tf
