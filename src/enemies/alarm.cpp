#include "enemies/alarm.h"

#include "core/mission_outcome.h"
#include "platform/audio/audio_source.h"

namespace tf {

void Alarm::OnStart() {
    AlarmBool = true;
    Instance = this;
}

void Alarm::Siren(bool on) {
    if (auto* a = GetComponent<AudioSource>()) a->SetEnabled(on);
}

void Alarm::AlarmOn() {
    if (!AlarmBool) return;  // sounds once: a second sighting does not restart the wait
    AlarmBool = false;
    Siren(true);
    Schedule("GameOver", kDelayToFail);
}

void Alarm::GameOver() {
    Siren(false);
    MissionOutcome::MissionFailed();
}

}  // namespace tf
