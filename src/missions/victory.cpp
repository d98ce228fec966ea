/*
 * Watches the static HowManyEnemies each frame and, when it reaches zero, runs a chain of
 * scheduled calls: the sound after kSoundDelay, then the scene load kQuitDelay later, 2.5 s in
 * all.
 */
#include "missions/victory.h"

#include <string>

#include "core/preference_keys.h"
#include "core/sound_effects_helper.h"
#include "platform/content/scene_manager.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui_text.h"

namespace tf {

void Victory::OnCreate() {
    // A scene without tagged objects starts at zero, so its first frame already begins the win
    // sequence.
    HowManyEnemies = static_cast<int>(scene().FindAllWithTag("Enemy").size());
    ShowCount();
    VictorySound = true;
    // Lifts a freeze such as the zero time scale PointCollision::LevelComplete sets.
    Time::SetTimeScale(1);
    Write(pref::kRestartLevelName, SceneManager::ActiveSceneName());
}

void Victory::ShowCount() {
    if (shown_ == HowManyEnemies) return;
    shown_ = HowManyEnemies;
    if (auto* text = GetComponent<UiText>())
        text->text = "Enemies Left: " + std::to_string(HowManyEnemies);
}

void Victory::OnFrame() {
    ShowCount();
    if (HowManyEnemies <= 0 && VictorySound) {
        Schedule("VictorySoundEffect", kSoundDelay);
        // The count stays at zero on later frames, so without this flag each of them would
        // schedule the sound again.
        VictorySound = false;
    }
}

void Victory::VictorySoundEffect() {
    if (auto* sfx = SoundEffectsHelper::Instance.get()) sfx->VictorySound();
    Schedule("QuitGame", kQuitDelay);
}

void Victory::QuitGame() { SceneManager::LoadScene("LevelComplete"); }

}  // namespace tf
