#pragma once
// The player character's own sounds: footsteps while in run mode, a running foley loop whose
// volume follows the movement input, the reload sound, the shot of the weapon in hand and named
// one-shot effects (the empty-magazine click). It also keeps the player's noise flag
// (RunningSound) that soldiers within earshot react to.
//
// A sibling of StateManager on the player's root: the hub calls Init() at start and Tick()
// every physics step (first of its siblings). Every sound it starts needs the preference
// "Sound" at exactly 1; the foley volume follows the input whatever "Sound" says, because its
// emitter is authored and may already be looping.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

class AudioSource;
class StateManager;

class CharacterAudioManager : public Behaviour {
public:
    // A named effect for PlayEffect.
    struct AudioClipsList {
        std::string name;
        AudioClipPtr clip;  // may be absent
        static void Describe(TypeInfo<AudioClipsList>& t) {
            t.Field("name", &AudioClipsList::name).Field("clip", &AudioClipsList::clip);
        }
    };

    // The last one initialised; absent before any Init().
    static inline Ref<CharacterAudioManager> Instance;
    // The hub, for components without their own reference (the crosshair and camera rig read
    // its step duration); set at Init().
    static inline Ref<StateManager> st;
    // The player's noise flag: raised by a footstep with forward or rightward input, or by
    // the reload sound; lowered by walk mode.
    static inline bool RunningSound = false;

    // Authored emitters; any may be absent (its sound is then skipped).
    Ref<AudioSource> gunSounds;  // the shot; its clip is set per weapon
    Ref<AudioSource> runFoley;   // looping running foley
    Ref<AudioSource> Reloading;  // the reload sound
    float footStepTimer = 0;     // s since the last footstep
    float walkThreshold = 0.5f;  // footstep interval while in walk mode, aiming or reloading, s
    float runThreshold = 0.3f;   // footstep interval while running, s
    // Two emitters so that consecutive steps may overlap.
    Ref<AudioSource> footStep1;
    Ref<AudioSource> footStep2;
    std::vector<AudioClipPtr> footStepClips;  // variations, picked at random
    Ref<AudioSource> effectsSource;           // plays named effects
    std::vector<AudioClipsList> effectsList;
    Ref<StateManager> states;     // the sibling hub, found at Init()
    float startingVolumeRun = 0;  // runFoley's authored volume, taken at Init()
    float characterMovement = 0;  // input magnitude of this step, 0..1
    bool RunSoundFoot = true;     // written by the objective markers; not read here
    bool ReloadSound = true;      // the reload sound is allowed
    bool OnlyOnce = true;         // the reload sound may still play for the current reload

    // Virtual so that tests can observe the hub's call order.
    virtual void Init();
    virtual void Tick();

    // The shot of the weapon in hand (gunSounds' clip).
    void PlayGunSound();
    // The clip of the first effectsList entry named exactly `name` on effectsSource; an
    // unknown name leaves effectsSource without a clip, so nothing is heard.
    void PlayEffect(std::string name);
    // A random footstep on whichever of the two footstep emitters is free, then the noise flag
    // from the movement input (raised only by strictly positive horizontal or vertical input).
    void PlayFootStep();

    // The weaponID of the sibling inventory's weapon in hand, "" without one; "RPG" plays no
    // reload sound.
    virtual std::string CurrentWeaponID() const;

    static void ResetStatics() {
        Instance.reset();
        st.reset();
        RunningSound = false;
    }
    static void Describe(TypeInfo<CharacterAudioManager>& t);

private:
    static bool SoundOn();
};

}  // namespace tf
