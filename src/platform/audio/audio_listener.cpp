/*
 * Adds the listener to its scene's list on creation and removes it on destruction; a repeated
 * removal finds nothing.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_scene.h"
#include "platform/core/scene.h"

namespace tf {

void AudioListener::OnCreate() { AudioScene::Add(scene().Extension<AudioScene>().listeners, this); }

void AudioListener::OnDestroy() {
    if (auto* as = scene().FindExtension<AudioScene>()) AudioScene::Remove(as->listeners, this);
}

}  // namespace tf
