/*
 * Plays the game's short effects through one path: each named operation picks a clip and hands it
 * to MakeSound, which decides on which outputs it is heard. Callers find the helper through the
 * static Instance, which OnCreate sets and OnDestroy clears. Volume is static too, so a change to
 * it outlives the helper that was current at the time, until ResetStatics runs.
 */
#include "core/sound_effects_helper.h"

#include "core/preference_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace tf {

void SoundEffectsHelper::Describe(TypeInfo<SoundEffectsHelper>& t) {
    // Statics are registered apart from the fields because they belong to the class, not to one
    // helper in a scene.
    t.Static("Volume", &SoundEffectsHelper::Volume)
        .Static("Instance", &SoundEffectsHelper::Instance);
    using S = SoundEffectsHelper;
    // These strings are the names content knows the members by, so renaming one here breaks scenes
    // that set the clip or bind the operation.
    t.Field("Alright", &S::Alright)
        .Field("AsYouWish", &S::AsYouWish)
        .Field("YesSir", &S::YesSir)
        .Field("Affirmative", &S::Affirmative)
        .Field("Attack", &S::Attack)
        .Field("EnemySpotted", &S::EnemySpotted)
        .Field("ArrowRelease", &S::ArrowRelease)
        .Field("Dead", &S::Dead)
        .Field("Victory", &S::Victory)
        .Field("GameOver", &S::GameOver)
        .Field("No", &S::No)
        .Field("ClickSound", &S::ClickSound)
        .Field("ActionSound", &S::ActionSound)
        .Field("EnemySound_What", &S::EnemySound_What)
        .Field("ButtonClick", &S::ButtonClick)
        .Field("RPGBlast", &S::RPGBlast)
        .Field("PlayerDieSound", &S::PlayerDieSound)
        .Field("audioSource", &S::audioSource)
        .Operation("MakeSound", &S::MakeSound)
        .Operation("ButtonClickSoundEffect", &S::ButtonClickSoundEffect)
        .Operation("RPGBlastEffect", &S::RPGBlastEffect)
        .Operation("PlayerDieSoundEffect", &S::PlayerDieSoundEffect)
        .Operation("VictorySound", &S::VictorySound)
        .Operation("ActionSoundEffect", &S::ActionSoundEffect)
        .Operation("PlayerMovementSounds", &S::PlayerMovementSounds)
        .Operation("PlayerAttackSounds", &S::PlayerAttackSounds)
        .Operation("DeadSound", &S::DeadSound)
        .Operation("ArrowReleaseSound", &S::ArrowReleaseSound)
        .Operation("GameOverSound", &S::GameOverSound)
        .Operation("NoSound", &S::NoSound)
        .Operation("ClickSoundEffect", &S::ClickSoundEffect)
        .Operation("EnemySound_WhatEffect", &S::EnemySound_WhatEffect);
}

// A later helper simply replaces an earlier one; nothing is merged or handed over.
void SoundEffectsHelper::OnCreate() { Instance = this; }

void SoundEffectsHelper::OnDestroy() {
    // Clears the reference only if it still points here. When the next scene's helper is created
    // before this one is destroyed, Instance already names the newer helper and has to survive.
    if (Instance.get() == this) Instance.reset();
}

void SoundEffectsHelper::MakeSound(AudioClipPtr clip) {
    // This one check covers every operation below, so they can pass an unassigned clip without
    // testing it.
    if (!clip) return;
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip, 1);
    // The two outputs are independent: with both active the clip plays twice, and with no
    // audioSource and "Music" off it is not played at all. Volume affects only this second copy.
    if (Read(pref::kMusic) == pref::kSwitchOn)
        AudioSource::PlayClipAtPoint(clip, transform().position(), Volume);
}

void SoundEffectsHelper::ButtonClickSoundEffect() { MakeSound(ButtonClick); }
void SoundEffectsHelper::RPGBlastEffect() { MakeSound(RPGBlast); }
void SoundEffectsHelper::PlayerDieSoundEffect() { MakeSound(PlayerDieSound); }
void SoundEffectsHelper::VictorySound() { MakeSound(Victory); }
void SoundEffectsHelper::ActionSoundEffect() { MakeSound(ActionSound); }
void SoundEffectsHelper::DeadSound() { MakeSound(Dead); }
void SoundEffectsHelper::ArrowReleaseSound() { MakeSound(ArrowRelease); }
void SoundEffectsHelper::GameOverSound() { MakeSound(GameOver); }
void SoundEffectsHelper::NoSound() { MakeSound(No); }
void SoundEffectsHelper::ClickSoundEffect() { MakeSound(ClickSound); }
void SoundEffectsHelper::EnemySound_WhatEffect() { MakeSound(EnemySound_What); }

void SoundEffectsHelper::PlayerMovementSounds() {
    // The draw gives 0 to 3, as the upper bound is excluded, so default stands for 3 alone. Adding
    // a clip means raising the bound as well as adding a case.
    switch (Random::Range(0, 4)) {
        case 0:
            MakeSound(Alright);
            break;
        case 1:
            MakeSound(AsYouWish);
            break;
        case 2:
            MakeSound(YesSir);
            break;
        default:
            MakeSound(Affirmative);
            break;
    }
}

void SoundEffectsHelper::PlayerAttackSounds() {
    // Of the draws 0, 1 and 2, only 0 selects Attack.
    MakeSound(Random::Range(0, 3) == 0 ? Attack : EnemySpotted);
}

}  // namespace tf
