/*
 * Works out the next tap from the panels showing, keeping only a flag for Select, so it can pick
 * up from whichever known screen it finds. Step tests the panels in a fixed order, offers and
 * dialogs ahead of the pages, and deals with the first one that shows. Timers space the taps so
 * that a panel has time to change before it is read again.
 */
#include "bot/menu_driver.h"

#include "bot/bot_input_writer.h"
#include "core/preference_keys.h"
#include "frontend/stages_selection_with_animation.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace tf {
namespace {

constexpr float kTapGap = 0.45f;    // s between taps: panels open, cards slide (0.35 s)
constexpr float kSelectWait = 3;    // s after Select before trying again
constexpr float kVideoWait = 2.5f;  // s between presses of the battery's video offer

bool Shown(Scene& scene, const char* path) {
    const SceneObject* o = scene.Find(path);
    return o && o->activeInHierarchy();
}

}  // namespace

const char* MenuDriver::ArrowToward(int centred, int wanted) {
    if (centred < wanted) return "Canvas/LevelSelection/NextButton";
    if (centred > wanted) return "Canvas/LevelSelection/PreviousButton";
    return nullptr;
}

const char* MenuDriver::DifficultyButton(int difficulty) {
    return difficulty >= 2 ? "Hard" : difficulty == 1 ? "Medium" : "Easy";
}

// The wait and the idle clock change only when the tap goes through. After a failed tap the gap
// has still run out, so the caller may try again on the next frame.
bool MenuDriver::TapIfShown(Scene& scene, BotInputWriter& input, const char* path, float gap) {
    if (!Shown(scene, path) || !input.Tap(scene, path)) return false;
    last_ = std::string("tapped ") + path;
    gap_ = gap;
    idle_ = 0;
    return true;
}

void MenuDriver::Step(Scene& scene, BotInputWriter& input, int mission, int difficulty, float dt) {
    gap_ -= dt;
    idle_ += dt;
    // Both clocks have already advanced here, so idle time also builds up during waits and in
    // other scenes.
    if (gap_ > 0 || scene.name() != "MainMenu") return;
    std::string button;
    if (Shown(scene, "Canvas/CoinsAndBattery/RechargePanel")) {
        TapIfShown(scene, input, "Canvas/CoinsAndBattery/RechargePanel/WatchButton", kVideoWait);
        return;
    }
    if (Shown(scene, "Canvas/DifficultyLevel/Box")) {
        button = std::string("Canvas/DifficultyLevel/Box/") + DifficultyButton(difficulty);
        TapIfShown(scene, input, button.c_str(), kSelectWait);
        return;
    }
    if (Shown(scene, "Canvas/SettingPanel/Card")) {
        // The stored value decides: the difficulty is tapped until it matches, and only then is
        // the page closed.
        if (Read(pref::kDifficultyLevel) != difficulty) {
            button = std::string("Canvas/SettingPanel/Card/") + DifficultyButton(difficulty);
            TapIfShown(scene, input, button.c_str(), kTapGap);
        } else {
            TapIfShown(scene, input, "Canvas/SettingPanel/Card/Close", kTapGap);
        }
        return;
    }
    if (Shown(scene, "Canvas/WeaponSelection")) {
        if (TapIfShown(scene, input, "Canvas/WeaponSelection/RewardVideoPanel/Box/Close", kTapGap))
            return;
        // A Select tap gives the screen 3 s to go away. If it still shows, the flag is cleared and
        // another 3 s pass, so the next Select comes about 6 s after the first.
        if (!selected_ &&
            TapIfShown(scene, input, "Canvas/WeaponSelection/SelectButton", kSelectWait)) {
            selected_ = true;
            return;
        }
        // Select was not taken (a low battery shows its offer above): try again.
        selected_ = false;
        gap_ = kSelectWait;
        return;
    }
    // Another page has replaced the weapon screen, so its next visit starts with a fresh Select.
    selected_ = false;
    if (Shown(scene, "Canvas/LevelSelection")) {
        // The strip counts from 0: mission 5 is position 4, so a counter of 2 taps Next and a
        // counter of 4 taps Play.
        const int wanted = mission - 1;
        if (const char* arrow = ArrowToward(StagesSelectionWithAnimation::Counter, wanted))
            TapIfShown(scene, input, arrow, kTapGap);
        else
            TapIfShown(scene, input, "Canvas/LevelSelection/PlayMission", kTapGap);
        return;
    }
    if (Shown(scene, "Canvas/MainMenuPanel")) {
        // A stored difficulty other than the wanted one is changed on the settings page (the
        // first-run panel only comes before the very first mission).
        if (Read(pref::kFirstTime) != 0 && Read(pref::kDifficultyLevel) != difficulty)
            TapIfShown(scene, input, "Canvas/MainMenuPanel/SettingsButton", kTapGap);
        else
            TapIfShown(scene, input, "Canvas/MainMenuPanel/PlayButton", kTapGap);
        return;
    }
    last_ = "waiting for the menu";
}

}  // namespace tf
