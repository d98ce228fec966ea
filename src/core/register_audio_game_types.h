#pragma once
namespace tf {
// Registers the shared sound components for content (SoundEffectsHelper,
// MusicAndSoundPointerButton, ActionSoundScript). Idempotent.
void RegisterAudioGameTypes();
}  // namespace tf
