#pragma once
// The mission-wide siren: the first sighting of the player or of a dead body sets it off, and
// 4 s later the mission is lost. It cannot be switched off once it sounds.
#include "platform/core/reflect.h"

namespace tf {

class Alarm : public Behaviour {
public:
    static constexpr float kDelayToFail = 4;
    static inline Ref<Alarm> Instance;

    bool AlarmBool = true;  // true until the alarm sounds

    void OnStart() override;
    void AlarmOn();
    void GameOver();

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<Alarm>& t) {
        t.Field("AlarmBool", &Alarm::AlarmBool)
            .Operation("AlarmOn", &Alarm::AlarmOn)
            .Operation("GameOver", &Alarm::GameOver);
    }

private:
    void Siren(bool on);
};

}  // namespace tf
