#pragma once
// The handlers of most buttons of both scenes: in the menu the quit, rate, store, settings and
// helmet-and-armour dialogs and the first-run difficulty panel; in a mission pause and resume,
// retry, back to the menu, Next on the complete panel, the game-over panel and the
// watch-advert ammunition button. It also sends the back key (Escape on a desktop, the back
// key of a phone) to the start scene and initialises the advert service when created.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class ButtonScript : public Behaviour {
public:
    std::vector<Ref<SceneObject>> PausePanel;  // the pause overlay's parts
    std::vector<Ref<SceneObject>> MiniMapObj;  // the minimap's parts, hidden while paused
    Ref<SceneObject> GameOverPanel, LoadingPanel, LoadingPanel2, RateUsPanel, StorePanel, QuitPanel,
        SettingPanel, RewardVideoPanel, HelmetAndArmorPanel, TopPanel, WatchAddButton;
    bool ControlButtonIsPressed = false;

    static inline Ref<ButtonScript> Instance;
    static inline int ad_QuitClose = 0;  // the quit dialog's interstitial counter
    static void ResetStatics();

    // The start scene, which the back key and the menu button lead to.
    static constexpr const char* kStartScene = "Loading";
    static constexpr const char* kMenuScene = "MainMenu";

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Menu.
    void PlayButton();
    void No();
    void Quit();
    void Quit_Yes();
    void Quit_No();
    void RateUsMenu();
    void RateUsButton();
    void No_RateUs();
    void VisitStorePanel();
    void No_VisitStore();
    void Yes_VisitStore();
    void PartnerGames();
    void SettingButton_MainMenu();
    void SettingButton_MainMenu_Select();
    void HelmetAndArmorButton();
    void ShowRewardedAdsPanel();
    void Easy();
    void Medium();
    void Hard();
    void Easy_Setting();
    void Medium_Setting();
    void Hard_Setting();

    // Mission.
    void Pause();
    void Resume();
    void Retry();
    void MainMenu();
    void LevelSelection();
    void NextButton();
    void GameOverFunc();
    void GameOver();
    void SettingButton();
    void PauseForSetting();
    void WatchAdd();
    void show_Rewarded_Video_AD(int SceneIndex);
    void onRewardedVideoCompletedNew();
    void RwardedVideoButton();

    // Adverts.
    void ShowBanner(int parameter);
    void HideBanner();
    void AD_QuitClose();

    bool paused() const { return paused_; }

    static void Describe(TypeInfo<ButtonScript>& t);

private:
    void Click();
    void FirstRunDifficulty(int level);
    void SetListening(bool on);
    bool paused_ = false;
};

}  // namespace tf
