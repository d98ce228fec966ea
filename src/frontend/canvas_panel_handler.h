#pragma once
// The main menu's one canvas: owns its panels, picks the one the scene opens on from
// "PanelNumber" (written by the scene the player comes from) and carries the navigation
// between panels. Other menu components reach the panels through Instance.
#include "frontend/menu_click.h"
#include "platform/core/reflect.h"

namespace tf {

class CanvasPanelHandler : public Behaviour {
public:
    static inline Ref<CanvasPanelHandler> Instance;
    // Interstitials shown by the weapon screen's back button, for the every-third cadence.
    static inline int ad_WeaponClose = 0;

    Ref<SceneObject> LoadingPanel;                  // first-entry loading panel ("PanelNumber" 0)
    Ref<SceneObject> MainMenuPanel;                 // 1
    Ref<SceneObject> FreeAndLevel_WeaponSelection;  // 2: the mode panel
    Ref<SceneObject> WeaponSelection;               // the weapon screen
    Ref<SceneObject> LevelSelection;                // 4: the mission strip
    Ref<SceneObject> ModeLevel_Zoo;                 // 5
    Ref<SceneObject> ModeLevel_Mountain;            // 6
    Ref<SceneObject> DifficultyLevel;               // first-run difficulty panel
    Ref<SceneObject> DifficultyLevelLoading;        // loading object of the difficulty buttons

    // The interstitial placements of the weapon screen's back button.
    static constexpr int kWeaponClosePlacement = 0;
    static constexpr int kWeaponCloseEveryThirdPlacement = 5;

    // The panel the scene opens on for a "PanelNumber" value; a value no panel answers to
    // (3, 7 and above, negative) opens the main menu.
    SceneObject* EntryPanel(int panelNumber) const;

    void PlayButton();
    void LevelSelection_Back();
    void Mode_Back();
    void Mode();
    void CityLevel();
    void ZooLevel();
    void FreeModeLevel_Back();
    void RateUs();
    void More();
    void AD_Weapon_Close();

    void OnCreate() override;
    void OnDestroy() override;

    static void ResetStatics() {
        Instance.reset();
        ad_WeaponClose = 0;
    }
    static void Describe(TypeInfo<CanvasPanelHandler>& t);
};

}  // namespace tf
