/*
 * Turns a press on the mission strip into a stored mission choice and moves the menu on to the
 * weapon screen. CityLevel_1 reads the strip's static Counter, lets PlayableMission decide, and
 * stops before any panel or preference changes when the answer is 0. Instance holds the live
 * component between OnCreate and OnDestroy.
 */
#include "frontend/level_button_handler.h"

#include "core/preference_keys.h"
#include "frontend/canvas_panel_handler.h"
#include "frontend/menu_click.h"
#include "frontend/stages_selection_with_animation.h"

namespace tf {

void LevelButtonHandler::OnCreate() { Instance = this; }

void LevelButtonHandler::OnDestroy() {
    // Cleared only while it still points here, so destroying an old component cannot drop a newer
    // one that has already registered itself.
    if (Instance.get() == this) Instance.reset();
}

// Positions count from 0 and missions from 1: position 0 gives mission 1, and position 3 gives
// mission 4 once mission 3 is completed.
int LevelButtonHandler::PlayableMission(int counter) {
    if (counter == 0) return 1;
    if (counter >= 1 && counter < pref::kMissionCount && pref::IsLevelCompleted(counter))
        return counter + 1;
    return 0;
}

void LevelButtonHandler::CityLevel_1() {
    MenuClick();
    int mission = PlayableMission(StagesSelectionWithAnimation::Counter);
    if (mission == 0) return;
    ShowInterstitial_Ad();
    Write(pref::kLevelSelected, mission);
    if (CanvasPanelHandler* canvas = CanvasPanelHandler::Instance.get()) {
        SetShown(canvas->WeaponSelection.get(), true);
        SetShown(canvas->LevelSelection.get(), false);
    }
    Write(pref::kLevelName, pref::kGameplaySceneName);
}

// All it does is switch the loading panels on; DisableLoadingObj is the counterpart.
void LevelButtonHandler::ShowInterstitial_Ad() {
    for (auto& p : LoadingPanels) SetShown(p.get(), true);
}

void LevelButtonHandler::DisableLoadingObj() {
    for (auto& p : LoadingPanels) SetShown(p.get(), false);
}

void LevelButtonHandler::Describe(TypeInfo<LevelButtonHandler>& t) {
    t.Field("LoadingPanels", &LevelButtonHandler::LoadingPanels)
        .Static("Instance", &LevelButtonHandler::Instance)
        .Operation("CityLevel_1", &LevelButtonHandler::CityLevel_1)
        .Operation("ShowInterstitial_Ad", &LevelButtonHandler::ShowInterstitial_Ad)
        .Operation("DisableLoadingObj", &LevelButtonHandler::DisableLoadingObj);
}

}  // namespace tf
