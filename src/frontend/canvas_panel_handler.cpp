/*
 * Chooses which main menu panel is up, first from the stored panel number when the scene is
 * created, then through button handlers that hide one panel and show another. No record of the
 * open panel is kept: a handler names the panels it switches, so a new panel has to be added to
 * those that lead away from it. The mode buttons also store the chosen mode. Other screens reach
 * the panels through Instance, as the weapon screen does for DifficultyLevel.
 */
#include "frontend/canvas_panel_handler.h"

#include <algorithm>
#include "core/preference_keys.h"
#include "frontend/level_button_handler.h"
#include "frontend/menu_click.h"

#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/advert_service.h"
#include "platform/services/app_services.h"

namespace tf {

namespace {
// Must match the entry in the project's scene list exactly, as FreeModeLevel_Back searches the
// list for this string.
constexpr const char* kFreeModeScene = "Selection";
}

// Maps a stored panel number to its object. The result is null when the scene left that reference
// unset.
SceneObject* CanvasPanelHandler::EntryPanel(int panelNumber) const {
    switch (panelNumber) {
        case pref::kPanelFirstEntryLoading:
            return LoadingPanel.get();
        case pref::kPanelMainMenu:
            return MainMenuPanel.get();
        case pref::kPanelMode:
            return FreeAndLevel_WeaponSelection.get();
        case pref::kPanelMissionStrip:
            return LevelSelection.get();
        case pref::kPanelModeLevelsA:
            return ModeLevel_Zoo.get();
        case pref::kPanelModeLevelsB:
            return ModeLevel_Mountain.get();
        // An unknown number still opens something, so a damaged store can't leave the menu blank
        // by its number alone.
        default:
            return MainMenuPanel.get();
    }
}

void CanvasPanelHandler::OnCreate() {
    Instance = this;
    // Only these four panels are hidden here; the mode and difficulty panels keep the state the
    // scene gave them.
    SetShown(LoadingPanel.get(), false);
    SetShown(MainMenuPanel.get(), false);
    SetShown(WeaponSelection.get(), false);
    SetShown(LevelSelection.get(), false);
    int panel = Read(pref::kPanelNumber);
    // Used only for the warning, since EntryPanel has its own fallback. A case added there must be
    // added here too, or a valid number gets reported as unknown.
    bool known = panel == pref::kPanelFirstEntryLoading || panel == pref::kPanelMainMenu ||
                 panel == pref::kPanelMode || panel == pref::kPanelMissionStrip ||
                 panel == pref::kPanelModeLevelsA || panel == pref::kPanelModeLevelsB;
    if (!known)
        LogWarning(kGameLog, "\"PanelNumber\" ", panel,
                   " names no panel of the main menu; opening the main menu");
    // Comes after the hiding above, which would otherwise switch the entry panel off again.
    SetShown(EntryPanel(panel), true);
}

void CanvasPanelHandler::OnDestroy() {
    // If a newer handler has already taken Instance, the old one must not clear it on its way out.
    if (Instance.get() == this) Instance.reset();
}

void CanvasPanelHandler::PlayButton() {
    MenuClick();
    SetShown(MainMenuPanel.get(), false);
    SetShown(LevelSelection.get(), true);
}

// Exact reverse of PlayButton.
void CanvasPanelHandler::LevelSelection_Back() {
    MenuClick();
    SetShown(MainMenuPanel.get(), true);
    SetShown(LevelSelection.get(), false);
}

// Leaves the weapon screen for the mission strip, not for the main menu. The advert counts this as
// a close of the weapon screen, and the level button handler, if there is one, drops its loading
// object so that it does not linger over the strip.
void CanvasPanelHandler::Mode_Back() {
    AD_Weapon_Close();
    if (LevelButtonHandler::Instance) LevelButtonHandler::Instance->DisableLoadingObj();
    MenuClick();
    SetShown(LevelSelection.get(), true);
    SetShown(WeaponSelection.get(), false);
    SetShown(MainMenuPanel.get(), false);
}

void CanvasPanelHandler::Mode() {
    MenuClick();
    SetShown(FreeAndLevel_WeaponSelection.get(), false);
    SetShown(WeaponSelection.get(), true);
}

void CanvasPanelHandler::CityLevel() {
    MenuClick();
    // The mode is stored before the panel opens, so whatever reads it from then on sees the new
    // choice. ZooLevel does the same with its own mode and panel.
    Write(pref::kModeSelected, pref::kModeCampaign);
    SetShown(WeaponSelection.get(), false);
    SetShown(LevelSelection.get(), true);
}

void CanvasPanelHandler::ZooLevel() {
    MenuClick();
    Write(pref::kModeSelected, pref::kModeZoo);
    SetShown(WeaponSelection.get(), false);
    SetShown(ModeLevel_Zoo.get(), true);
}

void CanvasPanelHandler::FreeModeLevel_Back() {
    MenuClick();
    // The free-mode scene is not part of every build; without it the back button leads to
    // the main menu instead of a refused load that would leave the player on a dead panel.
    const auto& scenes = ProjectSettings::Current().scenes;
    // The lookup is made first, so LoadScene is called only for a scene the project lists.
    if (std::find(scenes.begin(), scenes.end(), kFreeModeScene) != scenes.end()) {
        SceneManager::LoadScene(kFreeModeScene);
        return;
    }
    // The back button may be pressed on different panels, and which one is open is not recorded,
    // so all three are hidden before the main menu appears.
    SetShown(FreeAndLevel_WeaponSelection.get(), false);
    SetShown(ModeLevel_Zoo.get(), false);
    SetShown(ModeLevel_Mountain.get(), false);
    SetShown(MainMenuPanel.get(), true);
}

void CanvasPanelHandler::RateUs() { AppServices::OpenStoreLink(StoreLink::GamePage); }

void CanvasPanelHandler::More() { AppServices::OpenStoreLink(StoreLink::DeveloperPage); }

void CanvasPanelHandler::AD_Weapon_Close() {
    // Counted before the test: closes 1 and 2 use the usual placement, close 3 the every-third
    // one, then 4 and 5 the usual one again. The counter is static, so it carries on when the menu
    // scene is loaded anew.
    ad_WeaponClose += 1;
    AdvertService::Instance().ShowInterstitial(
        ad_WeaponClose % 3 == 0 ? kWeaponCloseEveryThirdPlacement : kWeaponClosePlacement);
}

void CanvasPanelHandler::Describe(TypeInfo<CanvasPanelHandler>& t) {
    // EntryPanel is not registered; it serves OnCreate, while the operations below are the button
    // handlers.
    t.Field("LoadingPanel", &CanvasPanelHandler::LoadingPanel)
        .Field("MainMenuPanel", &CanvasPanelHandler::MainMenuPanel)
        .Field("FreeAndLevel_WeaponSelection", &CanvasPanelHandler::FreeAndLevel_WeaponSelection)
        .Field("WeaponSelection", &CanvasPanelHandler::WeaponSelection)
        .Field("LevelSelection", &CanvasPanelHandler::LevelSelection)
        .Field("ModeLevel_Zoo", &CanvasPanelHandler::ModeLevel_Zoo)
        .Field("ModeLevel_Mountain", &CanvasPanelHandler::ModeLevel_Mountain)
        .Field("DifficultyLevel", &CanvasPanelHandler::DifficultyLevel)
        .Field("DifficultyLevelLoading", &CanvasPanelHandler::DifficultyLevelLoading)
        .Static("Instance", &CanvasPanelHandler::Instance)
        .Static("ad_WeaponClose", &CanvasPanelHandler::ad_WeaponClose)
        .Operation("PlayButton", &CanvasPanelHandler::PlayButton)
        .Operation("LevelSelection_Back", &CanvasPanelHandler::LevelSelection_Back)
        .Operation("Mode_Back", &CanvasPanelHandler::Mode_Back)
        .Operation("Mode", &CanvasPanelHandler::Mode)
        .Operation("CityLevel", &CanvasPanelHandler::CityLevel)
        .Operation("ZooLevel", &CanvasPanelHandler::ZooLevel)
        .Operation("FreeModeLevel_Back", &CanvasPanelHandler::FreeModeLevel_Back)
        .Operation("RateUs", &CanvasPanelHandler::RateUs)
        .Operation("More", &CanvasPanelHandler::More)
        .Operation("AD_Weapon_Close", &CanvasPanelHandler::AD_Weapon_Close);
}

}  // namespace tf
