#pragma once
// The settings screen's four switches: sound, music, automatic targeting of enemies and the
// second fire button. Each is a preference key that the game's other parts read when they
// need it; creating the screen switches sound and music back on.
#include "platform/core/reflect.h"

namespace tf {

class Toggle;

class SettingScript : public Behaviour {
public:
    Ref<Toggle> SoundButton, MusicButton, AutoTargetButton, TwoShoot;
    Ref<SceneObject> FireButton;                        // the second fire button; may be absent
    Ref<SceneObject> BikeSound, JeepSound, TruckSound;  // background audio, switched with music
    Ref<SceneObject> AudioListenerObject;  // carries the scene's listener; may be absent
    bool first = false;  // absorbs the auto-target toggle's event raised by its own restore

    void OnCreate() override;
    void Sound();
    void Music();
    void TwoShootFunc();
    void AutoTarget();
    void FirstFalse();

    static constexpr float kFirstSeconds = 1.5f;
    static void Describe(TypeInfo<SettingScript>& t);

private:
    void SetListener(bool on);
    void SetBackgroundAudio(bool on);
};

}  // namespace tf
