#pragma once
// A hostage that follows the player once freed at the last point of its chain: it walks after
// the player and stops a little short, facing them. Idle until Free().
#include "platform/core/reflect.h"

namespace tf {

class ClipPlayer;

class FreedHostage : public Behaviour {
public:
    float followDistance = 2;  // m kept from the player
    float speed = 2.5f;        // m/s
    bool freed = false;

    // Starts following the object tagged "Player".
    void Free();
    void OnFrame() override;

    static void Describe(TypeInfo<FreedHostage>& t) {
        t.Field("followDistance", &FreedHostage::followDistance)
            .Field("speed", &FreedHostage::speed)
            .Field("freed", &FreedHostage::freed)
            .Operation("Free", &FreedHostage::Free);
    }

private:
    Ref<Transform> player_;
    Ref<ClipPlayer> clips_;
    bool walking_ = false;
};

}  // namespace tf
