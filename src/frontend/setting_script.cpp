/*
 * Links the settings toggles to stored preferences and to the scene objects they affect. OnCreate
 * sets the starting state, and afterwards each handler inverts its stored value and applies the
 * result. Toggle and store must therefore start out in agreement, because the handlers never look
 * at the toggle's position.
 */
#include "frontend/setting_script.h"

#include "core/preference_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/toggle.h"

namespace tf {

namespace {
// Off has two forms, the key's own off value and 0; any other value counts as on.
bool On(int v, int offValue) { return v != 0 && v != offValue; }
}  // namespace

// Disables just the AudioListener component, so the object carrying it stays active.
void SettingScript::SetListener(bool on) {
    if (!AudioListenerObject) return;
    if (auto* l = AudioListenerObject->GetComponent<AudioListener>()) l->SetEnabled(on);
}

void SettingScript::SetBackgroundAudio(bool on) {
    // The loop walks pointers to the Ref members, so the first dereference gives the Ref, which
    // may be empty, and the second gives its object.
    for (const auto* o : {&BikeSound, &JeepSound, &TruckSound})
        if (*o) (*o)->SetActive(on);
}

void SettingScript::OnCreate() {
    Write(pref::kSound, pref::kSwitchOn);
    Write(pref::kMusic, pref::kSwitchOn);
    SetListener(true);
    // Restored silently: a toggle authored off would otherwise raise its event and switch the
    // setting straight back off. The auto-target toggle keeps its event, which `first` absorbs.
    if (SoundButton) SoundButton->SetIsOnWithoutNotify(true);
    if (MusicButton) MusicButton->SetIsOnWithoutNotify(true);
    SetBackgroundAudio(true);

    // Must be set before SetIsOn below, whose change event can run AutoTarget straight away and
    // would flip the value just stored.
    first = true;
    const bool autoTarget = Read(pref::kAutoTarget) != 0;
    // Writes the value back in normal form: any nonzero setting becomes kFlagOn.
    Write(pref::kAutoTarget, autoTarget ? pref::kFlagOn : pref::kFlagOff);
    if (AutoTargetButton) AutoTargetButton->SetIsOn(autoTarget);

    // Unlike sound and music, this setting is only read here, so the player's choice survives
    // reopening the screen.
    const bool twoShoot = On(Read(pref::kTwoShoot), pref::kTwoShootHidden);
    if (TwoShoot) TwoShoot->SetIsOnWithoutNotify(twoShoot);
    if (FireButton) FireButton->SetActive(twoShoot);

    // Clears the guard even if the restore raised no event, so that a later press is not
    // swallowed.
    Schedule("FirstFalse", kFirstSeconds);
}

// The toggles raise their change events when code restores them too, so each handler flips
// the stored key rather than reading the toggle.
void SettingScript::Sound() {
    // Holds the state before the press: a stored kSwitchOn gives true, so the listener is disabled
    // and kSwitchOff is stored.
    const bool on = On(Read(pref::kSound), pref::kSwitchOff);
    SetListener(!on);
    Write(pref::kSound, on ? pref::kSwitchOff : pref::kSwitchOn);
}

void SettingScript::Music() {
    const bool on = On(Read(pref::kMusic), pref::kSwitchOff);
    Write(pref::kMusic, on ? pref::kSwitchOff : pref::kSwitchOn);
    SetBackgroundAudio(!on);
}

void SettingScript::TwoShootFunc() {
    const bool on = On(Read(pref::kTwoShoot), pref::kTwoShootHidden);
    if (FireButton) FireButton->SetActive(!on);
    Write(pref::kTwoShoot, on ? pref::kTwoShootHidden : pref::kTwoShootShown);
}

// While the guard is up, one event is dropped and the guard is lowered; the next event flips the
// setting.
void SettingScript::AutoTarget() {
    if (first) {
        first = false;
        return;
    }
    Write(pref::kAutoTarget, Read(pref::kAutoTarget) == 0 ? pref::kFlagOn : pref::kFlagOff);
}

void SettingScript::FirstFalse() { first = false; }

void SettingScript::Describe(TypeInfo<SettingScript>& t) {
    using S = SettingScript;
    t.Field("SoundButton", &S::SoundButton)
        .Field("MusicButton", &S::MusicButton)
        .Field("AutoTargetButton", &S::AutoTargetButton)
        .Field("TwoShoot", &S::TwoShoot)
        .Field("FireButton", &S::FireButton)
        .Field("BikeSound", &S::BikeSound)
        .Field("JeepSound", &S::JeepSound)
        .Field("TruckSound", &S::TruckSound)
        .Field("AudioListenerObject", &S::AudioListenerObject)
        .Field("first", &S::first)
        .Operation("Sound", &S::Sound)
        .Operation("Music", &S::Music)
        .Operation("TwoShootFunc", &S::TwoShootFunc)
        .Operation("AutoTarget", &S::AutoTarget)
        .Operation("FirstFalse", &S::FirstFalse);
}

}  // namespace tf
