/*
 * Makes the shared audio components known to the type registry under the names that content uses,
 * so scenes can refer to each of them by name.
 */
#include "core/register_audio_game_types.h"

#include "core/action_sound_script.h"
#include "core/call_out_subtitle.h"
#include "core/music_and_sound_pointer_button.h"
#include "core/sound_effects_helper.h"

namespace tf {

void RegisterAudioGameTypes() {
    RegisterType<SoundEffectsHelper>("SoundEffectsHelper");
    RegisterType<MusicAndSoundPointerButton>("MusicAndSoundPointerButton");
    RegisterType<ActionSoundScript>("ActionSoundScript");
    RegisterType<CallOutSubtitle>("CallOutSubtitle");
}

}  // namespace tf
