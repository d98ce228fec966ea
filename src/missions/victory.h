#pragma once
// A standalone "Enemies Left: " counter: counts the objects tagged "Enemy" at creation and,
// once none are left, plays the victory sound and loads the scene "LevelComplete".
#include "platform/core/reflect.h"

namespace tf {

class UiText;

class Victory : public Behaviour {
public:
    static inline int HowManyEnemies = 0;
    static constexpr float kSoundDelay = 1;
    static constexpr float kQuitDelay = 1.5f;

    bool VictorySound = true;  // the win sequence has not started yet

    void VictorySoundEffect();  // scheduled by name
    void QuitGame();            // scheduled by name

    void OnCreate() override;
    void OnFrame() override;

    static void ResetStatics() { HowManyEnemies = 0; }
    static void Describe(TypeInfo<Victory>& t) {
        t.Field("VictorySound", &Victory::VictorySound)
            .Operation("VictorySoundEffect", &Victory::VictorySoundEffect)
            .Operation("QuitGame", &Victory::QuitGame);
    }

private:
    void ShowCount();
    int shown_ = -1;  // the count the text shows, so it is only rebuilt when it changes
};

}  // namespace tf
