#pragma once
// Small helpers of the menu components: the shared button click, played through the scene's
// SoundEffectsHelper when the scene has one, and showing an object that may be absent.
#include "core/sound_effects_helper.h"
#include "platform/core/scene_object.h"

namespace tf {

inline void MenuClick() {
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

inline void SetShown(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace tf
