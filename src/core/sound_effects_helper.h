#pragma once
// The one player of the game's short interface and announcer sounds (button clicks, blasts,
// the player's death cry, the victory jingle, radio call-outs). One lives in each scene; callers
// reach it through Instance and name the effect by calling one of its operations. The
// operations without a caller in code are there for buttons and animation events bound in
// scenes.
//
// Whether anything is heard is the scene's audio listener's business (the settings screen
// switches it with "Sound"); "Music" at 1 adds a positional copy of every effect.
#include "platform/audio/audio_clip.h"
#include "platform/core/reflect_fwd.h"

namespace tf {

class AudioSource;

class SoundEffectsHelper : public Behaviour {
public:
    // Volume of the positional copy, 0..1; stays 1 unless a caller changes it.
    static inline float Volume = 1;
    // The helper of the current scene (the last one created); absent when the scene has none.
    static inline Ref<SoundEffectsHelper> Instance;

    // Authored clips; any may be absent (its operation then plays nothing).
    AudioClipPtr Alright, AsYouWish, YesSir, Affirmative;
    AudioClipPtr Attack, EnemySpotted;
    AudioClipPtr ArrowRelease, Dead, Victory, GameOver, No, ClickSound, ActionSound;
    AudioClipPtr EnemySound_What, ButtonClick, RPGBlast, PlayerDieSound;
    // The emitter that plays the one-shots; may be absent (only the positional copy then).
    Ref<AudioSource> audioSource;

    // Plays `clip` once on audioSource at full scale, over earlier one-shots, and, while
    // "Music" is 1, once more at this object's position at Volume.
    void MakeSound(AudioClipPtr clip);

    void ButtonClickSoundEffect();
    void RPGBlastEffect();
    void PlayerDieSoundEffect();
    void VictorySound();
    void ActionSoundEffect();
    // One of Alright, AsYouWish, YesSir, Affirmative, equally likely.
    void PlayerMovementSounds();
    // Attack one time in three, EnemySpotted two times in three.
    void PlayerAttackSounds();
    void DeadSound();
    void ArrowReleaseSound();
    void GameOverSound();
    void NoSound();
    void ClickSoundEffect();
    void EnemySound_WhatEffect();

    void OnCreate() override;
    void OnDestroy() override;

    static void ResetStatics() {
        Volume = 1;
        Instance.reset();
    }
    static void Describe(TypeInfo<SoundEffectsHelper>& t);
};

}  // namespace tf
