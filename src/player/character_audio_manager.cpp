/*
 * Turns the movement hub's state into sound once per step. Init links the hub and mutes the foley;
 * each Tick then sets the foley volume, starts a pending reload sound and counts time toward the
 * next footstep, in that order. Walk mode ends the step early, after the reload part, so no
 * footstep time builds up in it. The shot and the named effects are played on request, outside
 * this cycle.
 */
#include "player/character_audio_manager.h"

#include <algorithm>
#include <cmath>

#include "core/preference_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "player/state_manager.h"
#include "player/weapon_inventory.h"

namespace tf {

void CharacterAudioManager::Describe(TypeInfo<CharacterAudioManager>& t) {
    t.Static("Instance", &CharacterAudioManager::Instance)
        .Static("st", &CharacterAudioManager::st)
        .Static("RunningSound", &CharacterAudioManager::RunningSound);
    using C = CharacterAudioManager;
    t.Field("gunSounds", &C::gunSounds)
        .Field("runFoley", &C::runFoley)
        .Field("Reloading", &C::Reloading)
        .Field("footStepTimer", &C::footStepTimer)
        .Field("walkThreshold", &C::walkThreshold)
        .Field("runThreshold", &C::runThreshold)
        .Field("footStep1", &C::footStep1)
        .Field("footStep2", &C::footStep2)
        .Field("footStepClips", &C::footStepClips)
        .Field("effectsSource", &C::effectsSource)
        .Field("effectsList", &C::effectsList)
        .Field("states", &C::states)
        .Field("startingVolumeRun", &C::startingVolumeRun)
        .Field("characterMovement", &C::characterMovement)
        .Field("RunSoundFoot", &C::RunSoundFoot)
        .Field("ReloadSound", &C::ReloadSound)
        .Field("OnlyOnce", &C::OnlyOnce)
        .Operation("PlayGunSound", &C::PlayGunSound)
        .Operation("PlayEffect", &C::PlayEffect)
        .Operation("PlayFootStep", &C::PlayFootStep);
}

bool CharacterAudioManager::SoundOn() { return Read(pref::kSound) == pref::kSwitchOn; }

std::string CharacterAudioManager::CurrentWeaponID() const {
    const WeaponInventory* weapons = GetComponent<WeaponInventory>();
    return weapons ? weapons->HeldWeaponID() : std::string();
}

void CharacterAudioManager::Init() {
    Instance = this;
    RunningSound = false;
    states = GetComponent<StateManager>();
    st = states;
    if (AudioSource* foley = runFoley.get()) {
        // The authored volume must be read before the next line mutes the source; a second Init
        // would take the current volume instead.
        startingVolumeRun = foley->volume;
        foley->volume = 0;
    }
}

void CharacterAudioManager::Tick() {
    StateManager* hub = states.get();
    if (!hub) return;  // the hub is what drives Tick, so this only guards a stray call

    // Diagonal input does not exceed full volume: horizontal 0.6 with vertical -0.7 sums to 1.3
    // and is clamped to 1.
    characterMovement =
        std::clamp(std::fabs(hub->horizontal) + std::fabs(hub->vertical), 0.0f, 1.0f);

    AudioSource* foley = runFoley.get();
    float threshold;
    // Aiming and reloading silence the foley and slow the footsteps, but unlike walk mode they do
    // not stop them.
    if (hub->walk || hub->aiming || hub->reloading) {
        threshold = walkThreshold;
        if (foley) foley->volume = 0;
    } else {
        if (foley) foley->volume = startingVolumeRun * characterMovement;
        threshold = runThreshold;
    }

    // While ReloadSound is false OnlyOnce stays set, so a reload that outlasts the mute still gets
    // its sound when the mute ends.
    if (hub->reloading && OnlyOnce && ReloadSound) {
        if (SoundOn()) {
            if (CurrentWeaponID() != "RPG")
                if (AudioSource* reload = Reloading.get()) reload->Play();
            // Raised for the RPG as well, although it plays no reload sound.
            RunningSound = true;
        }
        // Cleared even with sound off, so switching sound on in the middle of a reload does not
        // start it late.
        OnlyOnce = false;
    }

    // Walk mode is the quiet one: the noise flag drops even if the reload just raised it.
    if (hub->walk) {
        RunningSound = false;
        if (AudioSource* a = footStep1.get()) a->Stop();
        if (AudioSource* b = footStep2.get()) b->Stop();
        return;
    }

    // Footsteps follow run mode, not motion: the timer runs while standing still too.
    footStepTimer += hub->myDelta;
    // Restarting from zero drops the overshoot, so the interval is a whole number of physics
    // steps.
    if (footStepTimer > threshold) {
        PlayFootStep();
        footStepTimer = 0;
    }
}

void CharacterAudioManager::PlayFootStep() {
    if (!SoundOn()) return;
    auto step = [this](AudioSource* source) {
        // Without variations the emitter plays the clip it already has.
        if (!footStepClips.empty())
            source->clip = footStepClips[Random::Range(0, static_cast<int>(footStepClips.size()))];
        source->Play();
    };
    AudioSource* a = footStep1.get();
    AudioSource* b = footStep2.get();
    // When both emitters are still playing, this step is silent, yet the noise flag below is
    // updated all the same.
    if (a && !a->isPlaying())
        step(a);
    else if (b && !b->isPlaying())
        step(b);
    // Only input pushing forward or right counts as heard; back and left steps stay quiet.
    const StateManager* hub = states.get();
    RunningSound = hub && (hub->horizontal > 0 || hub->vertical > 0);
}

void CharacterAudioManager::PlayGunSound() {
    if (!SoundOn()) return;
    if (AudioSource* gun = gunSounds.get()) gun->Play();
}

void CharacterAudioManager::PlayEffect(std::string name) {
    if (!SoundOn()) return;
    AudioSource* source = effectsSource.get();
    if (!source) return;
    // Cleared before the search so that an unknown name cannot replay the previous effect.
    source->clip = nullptr;
    for (const AudioClipsList& entry : effectsList) {
        if (entry.name == name) {
            source->clip = entry.clip;
            break;
        }
    }
    source->Play();
}

}  // namespace tf
