#pragma once
// The escape border: a trigger volume that fleeing enemies try to cross. Each enemy that
// crosses is removed and fills the escape meter by DecreaseCrossedTheBorder; a full meter
// fails the mission. Once the kill objective has no enemies left, the mission ends in success
// 2.5 s later.
#include "platform/core/reflect.h"

namespace tf {

class UiImage;

class EnemyCollisionObjective : public Behaviour {
public:
    static constexpr float kSuccessDelay = 2.5f;

    Ref<UiImage> EnemyCrossedTheBorder;      // the escape meter; fill 0 empty, 1 full
    float DecreaseCrossedTheBorder = 0.25f;  // fill added per crossing enemy
    bool once = false;                       // the success end has been scheduled

    // Scheduled by name: the success end, then the game freezes.
    void Fail();

    void OnTriggerEnter(Collider& other) override;
    void OnFrame() override;

    static void Describe(TypeInfo<EnemyCollisionObjective>& t);

private:
    bool noCounterLogged_ = false;
    bool failed_ = false;
};

}  // namespace tf
