#pragma once
// When a soldier bumps into another soldier, the navigation graph around it is marked changed,
// at most once per soldier every 5 s.
#include "platform/core/reflect.h"

namespace tf {

class EnemyCollision : public Behaviour {
public:
    static constexpr float kInterval = 5;
    bool UpdateGraph = true;  // a graph update may be sent

    void OnContact(const Collision& c) override;
    void UpdateGraphFunc() { UpdateGraph = true; }

    static void Describe(TypeInfo<EnemyCollision>& t) {
        t.Field("UpdateGraph", &EnemyCollision::UpdateGraph)
            .Operation("UpdateGraphFunc", &EnemyCollision::UpdateGraphFunc);
    }
};

}  // namespace tf
