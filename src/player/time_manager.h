#pragma once
// The player's time companion, on the player's root next to StateManager: the step duration
// every player component smooths with, scaled by a player-local time scale.
#include "platform/core/reflect_fwd.h"

namespace tf {

class TimeManager : public Behaviour {
public:
    // The last one created; absent until one is created.
    static inline Ref<TimeManager> instance;

    float myDelta = 0;       // not used
    float myFixedDelta = 0;  // physics step duration × myTimeScale, seconds
    float myTimeScale = 1;   // player-local time scale, >= 0 (also the animation playback speed)

    float GetFixDelta() const { return myFixedDelta; }
    static TimeManager* GetInstance() { return instance.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    static void ResetStatics() { instance.reset(); }
    static void Describe(TypeInfo<TimeManager>& t);

private:
    void Refresh();
};

}  // namespace tf
