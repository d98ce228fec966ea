/*
 * Schedules the call-out by operation name, so the string passed to ScheduleRepeating must match
 * the one Describe registers.
 */
#include "core/action_sound_script.h"

#include "core/sound_effects_helper.h"

namespace tf {

void ActionSoundScript::OnStart() {
    ScheduleRepeating("ActionSoundEffect", kFirstDelay, kInterval);
}

void ActionSoundScript::ActionSoundEffect() {
    if (SoundEffectsHelper* helper = SoundEffectsHelper::Instance.get())
        helper->ActionSoundEffect();
}

}  // namespace tf
