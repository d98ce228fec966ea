#pragma once
// Plays the scene's action call-out again and again while its object exists: first 5 s
// (scaled) after start, then every 15 s, through SoundEffectsHelper::Instance.
#include "platform/core/reflect.h"

namespace tf {

class ActionSoundScript : public Behaviour {
public:
    static constexpr float kFirstDelay = 5;  // s
    static constexpr float kInterval = 15;   // s

    // The scheduled run: the helper's ActionSoundEffect; nothing when the scene has no helper.
    void ActionSoundEffect();

    void OnStart() override;

    static void Describe(TypeInfo<ActionSoundScript>& t) {
        t.Operation("ActionSoundEffect", &ActionSoundScript::ActionSoundEffect);
    }
};

}  // namespace tf
