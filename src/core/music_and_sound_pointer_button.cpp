/*
 * Flips a stored on/off preference picked by the object's name and brings the toggle, if there is
 * one, into line with it.
 */
#include "core/music_and_sound_pointer_button.h"

#include "core/preference_keys.h"
#include "platform/core/log.h"
#include "platform/ui/toggle.h"

namespace tf {

void MusicAndSoundPointerButton::Click() {
    const std::string& name = object().name();
    Log(name);
    const PrefKey<int>* key = nullptr;
    if (name == "Music") key = &pref::kMusic;
    if (name == "Sound") key = &pref::kSound;
    if (!key) return;

    Toggle* toggle = GetComponent<Toggle>();
    // 0 (never set) counts as on, as the settings screen shows it.
    const bool shownOn = toggle ? toggle->isOn : Read(*key) != pref::kSwitchOff;
    // Without a Toggle, a stored 0 or 1 differs from 2 and counts as on, so this click stores 2
    // and the next one stores 1.
    if (shownOn) {
        Log("On");
        Write(*key, pref::kSwitchOff);
        if (toggle) toggle->SetIsOn(false);
    } else {
        Log("Off");
        Write(*key, pref::kSwitchOn);
        if (toggle) toggle->SetIsOn(true);
    }
}

}  // namespace tf
