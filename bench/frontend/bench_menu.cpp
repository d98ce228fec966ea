// The main menu's CPU cost per frame, headless, on the real menu scene (content/scenes/
// MainMenu.json): the turning camp, the canvas's layout and pointer routing, the strip's
// slides and typing, the weapon screen's stat bars and turning model, and the UI draw list
// at a phone's 2400 x 1080. The GL draw itself is one upload and a few calls per batch.
//
//   MenuFrame/Strip     the mission strip, a slide and an objective being typed
//   MenuFrame/Weapons   the weapon screen, the bars moving to a new slot
//   MenuDrawList        building the draw list of the strip at 2400 x 1080
#include <benchmark/benchmark.h>

#include <memory>

#include "core/preference_keys.h"
#include "frontend/button_which_show_weapon_one_by_one.h"
#include "frontend/level_button_handler.h"
#include "frontend/stages_selection_with_animation.h"
#include "platform/input/input.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

std::unique_ptr<test::PlayedWorld> OpenMenu() {
    auto w = std::make_unique<test::PlayedWorld>(test::PlayedWorldOptions{
        .systems = test::kInputSystem | test::kUiSystem, .bindings = false});
    Write(pref::kPanelNumber, pref::kPanelMissionStrip);
    Write(pref::kCoins, 500);
    w->Load("MainMenu");
    Input::SetScreenSize({2400, 1080});
    w->Frames(2);
    return w;
}

void MenuFrame(benchmark::State& state) {
    auto w = OpenMenu();
    auto* strip = w->scene().FindComponent<StagesSelectionWithAnimation>();
    if (state.range(0) == 1) {
        LevelButtonHandler::Instance->CityLevel_1();  // mission 1: on to the weapon screen
        w->Frames(2);
    }
    int frame = 0;
    for (auto _ : state) {
        // A slide (or a change of weapon) every second keeps the animated parts busy.
        if (++frame % 60 == 0) {
            if (state.range(0) == 0) {
                strip->NextButtonFunc();
            } else if (auto* s = w->scene().FindComponent<Button_Which_Show_Weapon_OneByOne>()) {
                s->NextButton();
            }
        }
        w->Frames(1);
    }
}
BENCHMARK(MenuFrame)->Arg(0)->Arg(1)->ArgName("weapons");

void MenuDrawList(benchmark::State& state) {
    auto w = OpenMenu();
    UiDrawList list;
    for (auto _ : state) {
        UiSystem::BuildDrawList(w->scene(), {2400, 1080}, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(MenuDrawList);

}  // namespace
}  // namespace tf
