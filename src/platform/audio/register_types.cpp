/*
 * Enters AudioSource and AudioListener in the type registry under their own class names.
 */
#include "platform/audio/register_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace tf {

void RegisterAudioTypes() {
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
}

}  // namespace tf
