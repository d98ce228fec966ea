/*
 * Turns button presses into short sequences over shared state: panel visibility, stored
 * preferences, the time scale, the advert service and the paused_ flag. Menu dialogs mostly trade
 * places with TopPanel, while Pause stops time and sound together and the exits from it put time
 * back and clear paused_. Values that the next scene reads are written before that scene is
 * loaded. Delayed steps are scheduled by method name as a string, so renaming such a method means
 * changing its string too. A rewarded video returns through a callback that ends in
 * RwardedVideoButton.
 */
#include "frontend/button_script.h"

#include <string>

#include "ads/ad_placements.h"
#include "ads/interstitial_cadence.h"
#include "ads/rewarded_video.h"
#include "combat/item_pickup_behaviour.h"
#include "core/preference_keys.h"
#include "core/sound_effects_helper.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/advert_service.h"
#include "platform/services/app_services.h"

namespace tf {

namespace {
// An unset reference is skipped, so one script can serve scenes that fill in different panels.
void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void ShowAll(const std::vector<Ref<SceneObject>>& list, bool on) {
    for (const auto& o : list) Show(o, on);
}
AdvertService& Ads() { return AdvertService::Instance(); }
}  // namespace

// Statics outlive a scene, so the quit dialog's count carries on over scene loads until this is
// called.
void ButtonScript::ResetStatics() {
    Instance.reset();
    ad_QuitClose = 0;
}

// The script created last holds Instance. Time is set running and any banner hidden here, whatever
// state the previous scene left behind.
void ButtonScript::OnCreate() {
    Instance = this;
    Time::SetTimeScale(1);
    Ads().Initialize(true);
    Ads().HideBanner();
}

void ButtonScript::OnStart() { Time::SetTimeScale(1); }

void ButtonScript::OnFrame() {
    // Escape on a desktop; SDL reports a phone's back key as the same key.
    if (Input::GetKeyDown("Escape")) SceneManager::LoadScene(kStartScene);
}

// Covers the exits that don't clear paused_ themselves, such as the back key in OnFrame. Resume,
// Retry and MainMenu have already restored time, so nothing is left to do after them.
void ButtonScript::OnDestroy() {
    // A pause never outlives its scene: the next one starts with time and sound running.
    if (paused_) {
        paused_ = false;
        Time::SetTimeScale(1);
    }
}

// Without a sound helper the press is silent and the rest of the handler still runs.
void ButtonScript::Click() {
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

// The scene's ears: off while paused so nothing is heard; back on at resume only when the
// sound setting is on (the settings screen switches the same listener).
void ButtonScript::SetListening(bool on) {
    if (!on) {
        for (AudioListener* l : scene().FindComponents<AudioListener>(true)) l->SetEnabled(false);
        return;
    }
    // Only the stored "off" value mutes; any other value counts as on.
    const bool soundOn = Read(pref::kSound) != pref::kSwitchOff;
    for (AudioListener* l : scene().FindComponents<AudioListener>(true)) l->SetEnabled(soundOn);
}

// ---- Menu ------------------------------------------------------------------------------------

void ButtonScript::PlayButton() { Click(); }
void ButtonScript::No() { Click(); }

void ButtonScript::Quit() {
    Show(TopPanel, false);
    Click();
    Show(QuitPanel, true);
    ShowBanner(ads::kBannerMenuDialog);
}

void ButtonScript::Quit_Yes() {
    Click();
    // The banner is taken down before the quit request, as the dialog that showed it ends here.
    HideBanner();
    AppServices::Quit();
}

// Reverses Quit: the dialog's banner goes first, then the interstitial for closing the dialog gets
// its turn.
void ButtonScript::Quit_No() {
    Show(TopPanel, true);
    Click();
    Show(QuitPanel, false);
    HideBanner();
    AD_QuitClose();
}

void ButtonScript::RateUsMenu() {
    Click();
    Show(RateUsPanel, true);
    Show(TopPanel, false);
}

void ButtonScript::RateUsButton() {
    // Written first: rating counts whether or not the store opens.
    Write(pref::kUserRateIt, pref::kFlagOn);
    AppServices::OpenStoreLink(StoreLink::GamePage);
    Show(RateUsPanel, false);
    Show(TopPanel, true);
}

void ButtonScript::No_RateUs() {
    Show(RateUsPanel, false);
    Show(TopPanel, true);
}

void ButtonScript::VisitStorePanel() { Show(StorePanel, true); }
void ButtonScript::No_VisitStore() { Show(StorePanel, false); }
void ButtonScript::Yes_VisitStore() { AppServices::OpenStoreLink(StoreLink::MakerSearch); }
void ButtonScript::PartnerGames() { AppServices::OpenStoreLink(StoreLink::PartnerSearch); }

void ButtonScript::SettingButton_MainMenu() {
    Show(SettingPanel, true);
    Show(TopPanel, false);
    ShowBanner(ads::kBannerMenuDialog);
}

// Closes what SettingButton_MainMenu opened, including its banner.
void ButtonScript::SettingButton_MainMenu_Select() {
    Show(SettingPanel, false);
    Show(TopPanel, true);
    HideBanner();
}

void ButtonScript::HelmetAndArmorButton() {
    Show(HelmetAndArmorPanel, true);
    ShowBanner(ads::kBannerMenuDialog);
}

void ButtonScript::ShowRewardedAdsPanel() { Show(RewardVideoPanel, true); }

// The weapon screen's LoadLevelFunc brings up the difficulty panel while kFirstTime reads 0, so
// the flag written here ends that detour. Flag and level are both stored before the load so that
// the mission starts with them in place.
void ButtonScript::FirstRunDifficulty(int level) {
    Write(pref::kFirstTime, pref::kFlagOn);
    Write(pref::kDifficultyLevel, level);
    std::string scene = Read(pref::kLevelName);
    // "LevelName" is always the gameplay scene; an empty or foreign value (a damaged store)
    // still starts the mission instead of leaving the player on a dead panel.
    if (scene.empty() || !SceneManager::LoadScene(scene)) {
        // Two cases arrive here: an empty name, for which the || never tries a load, and a name
        // that LoadScene refused. Only the second is logged.
        if (!scene.empty()) Log("difficulty panel: \"LevelName\" names no scene; loading Level");
        SceneManager::LoadScene(std::string(pref::kGameplaySceneName));
    }
}

void ButtonScript::Easy() { FirstRunDifficulty(pref::kDifficultyEasy); }
void ButtonScript::Medium() { FirstRunDifficulty(pref::kDifficultyMedium); }
void ButtonScript::Hard() { FirstRunDifficulty(pref::kDifficultyHard); }
// The settings variants just store the level: they load no scene and leave kFirstTime alone, so
// changing the setting does not count as the first-run choice.
void ButtonScript::Easy_Setting() { Write(pref::kDifficultyLevel, pref::kDifficultyEasy); }
void ButtonScript::Medium_Setting() { Write(pref::kDifficultyLevel, pref::kDifficultyMedium); }
void ButtonScript::Hard_Setting() { Write(pref::kDifficultyLevel, pref::kDifficultyHard); }

// ---- Mission ---------------------------------------------------------------------------------

void ButtonScript::Pause() {
    ShowAll(MiniMapObj, false);
    HideBanner();
    // Calls the service directly because the pause banner is requested without the menu banner's
    // width and height, which ShowBanner(int) would add.
    Ads().ShowBanner(ads::kBannerPause);
    // The click has to come before SetListening(false), or it would start with the listeners
    // already off.
    Click();
    ShowAll(PausePanel, true);
    Time::SetTimeScale(0);
    SetListening(false);
    // OnDestroy relies on this flag to know that time must be restored.
    paused_ = true;
}

void ButtonScript::Resume() {
    ShowAll(MiniMapObj, true);
    Time::SetTimeScale(1);
    paused_ = false;
    // Listeners come back before the click so that it can be heard, the mirror image of the order
    // in Pause. With the sound setting off they stay disabled.
    SetListening(true);
    Click();
    ShowAll(PausePanel, false);
    HideBanner();
}

void ButtonScript::Retry() {
    HideBanner();
    // LoadingPanel2 is the fallback, used only when LoadingPanel is not set; with neither, nothing
    // is shown.
    Show(LoadingPanel ? LoadingPanel : LoadingPanel2, true);
    // Retry can be pressed from the pause overlay, so time is restored and the flag cleared before
    // the scene loads again.
    Time::SetTimeScale(1);
    paused_ = false;
    Click();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void ButtonScript::MainMenu() {
    HideBanner();
    Time::SetTimeScale(1);
    paused_ = false;
    Click();
    // Goes by scene index, while NextButton goes by the name in kMenuScene. Time and paused_ are
    // already back to normal when the load is requested.
    SceneManager::LoadSceneAsync(0);
}

void ButtonScript::LevelSelection() {
    Click();
    SceneManager::LoadSceneAsync("LevelSelection");
}

void ButtonScript::NextButton() {
    HideBanner();
    // CanvasPanelHandler::OnCreate reads this number and opens the mission strip instead of the
    // main menu, so it must be stored before the menu scene loads.
    Write(pref::kPanelNumber, pref::kPanelMissionStrip);
    SceneManager::LoadScene(kMenuScene);
}

// Leaves a delay before the panel, then reaches GameOver through its name.
void ButtonScript::GameOverFunc() { Schedule("GameOver", 2); }

void ButtonScript::GameOver() {
    Show(GameOverPanel, true);
    // The panel runs at normal speed whatever the time scale was before.
    Time::SetTimeScale(1);
}

// Clears the flag first, so that only a press made during the delay can keep PauseForSetting from
// stopping time.
void ButtonScript::SettingButton() {
    ControlButtonIsPressed = false;
    Schedule("PauseForSetting", 2);
    Click();
}

void ButtonScript::PauseForSetting() {
    // If ControlButtonIsPressed was set during the delay, time keeps running.
    if (!ControlButtonIsPressed) Time::SetTimeScale(0);
}

void ButtonScript::WatchAdd() { show_Rewarded_Video_AD(ads::kRewardedAmmunition); }

void ButtonScript::show_Rewarded_Video_AD(int SceneIndex) {
    // SceneIndex is passed on unchanged as the helper's advert argument; WatchAdd gives
    // kRewardedAmmunition. The reward is not granted here but in the callback.
    ads::ShowRewardedVideo(*this, SceneIndex, [this] { onRewardedVideoCompletedNew(); });
}

void ButtonScript::onRewardedVideoCompletedNew() {
    Log("Rewarded Video Ad Call Back Event");
    RwardedVideoButton();
}

void ButtonScript::RwardedVideoButton() {
    // The pickup is granted only if an ItemPickupBehaviour exists; the button is hidden either
    // way, so the same offer can't be pressed again while it stays hidden.
    if (ItemPickupBehaviour::Instance) ItemPickupBehaviour::Instance->WatchAdd_Pickup();
    Show(WatchAddButton, false);
}

// ---- Adverts ---------------------------------------------------------------------------------

void ButtonScript::ShowBanner(int parameter) {
    // The banner on show is removed before the new placement is requested, so callers need not
    // hide it themselves.
    Ads().HideBanner();
    Ads().ShowBanner(parameter, ads::kMenuBannerWidth, ads::kMenuBannerHeight);
}

void ButtonScript::HideBanner() { Ads().HideBanner(); }

void ButtonScript::AD_QuitClose() {
    // The quit dialog has a counter of its own, handed to the cadence helper together with the
    // usual placement and the every-third one.
    ads::InterstitialWithCadence(ad_QuitClose, ads::kInterstitialMenuDialog,
                                 ads::kInterstitialEveryThird);
}

void ButtonScript::Describe(TypeInfo<ButtonScript>& t) {
    using B = ButtonScript;
    // paused_ is not registered; code reads it through paused().
    t.Field("PausePanel", &B::PausePanel)
        .Field("MiniMapObj", &B::MiniMapObj)
        .Field("GameOverPanel", &B::GameOverPanel)
        .Field("LoadingPanel", &B::LoadingPanel)
        .Field("LoadingPanel2", &B::LoadingPanel2)
        .Field("RateUsPanel", &B::RateUsPanel)
        .Field("StorePanel", &B::StorePanel)
        .Field("QuitPanel", &B::QuitPanel)
        .Field("SettingPanel", &B::SettingPanel)
        .Field("RewardVideoPanel", &B::RewardVideoPanel)
        .Field("HelmetAndArmorPanel", &B::HelmetAndArmorPanel)
        .Field("TopPanel", &B::TopPanel)
        .Field("WatchAddButton", &B::WatchAddButton)
        .Field("ControlButtonIsPressed", &B::ControlButtonIsPressed)
        .Static("Instance", &B::Instance)
        .Static("ad_QuitClose", &B::ad_QuitClose);
    // GameOver and PauseForSetting appear here under the same strings that Schedule is given. The
    // private helpers Click, FirstRunDifficulty and SetListening are left out.
    t.Operation("PlayButton", &B::PlayButton)
        .Operation("No", &B::No)
        .Operation("Quit", &B::Quit)
        .Operation("Quit_Yes", &B::Quit_Yes)
        .Operation("Quit_No", &B::Quit_No)
        .Operation("RateUsMenu", &B::RateUsMenu)
        .Operation("RateUsButton", &B::RateUsButton)
        .Operation("No_RateUs", &B::No_RateUs)
        .Operation("VisitStorePanel", &B::VisitStorePanel)
        .Operation("No_VisitStore", &B::No_VisitStore)
        .Operation("Yes_VisitStore", &B::Yes_VisitStore)
        .Operation("PartnerGames", &B::PartnerGames)
        .Operation("SettingButton_MainMenu", &B::SettingButton_MainMenu)
        .Operation("SettingButton_MainMenu_Select", &B::SettingButton_MainMenu_Select)
        .Operation("HelmetAndArmorButton", &B::HelmetAndArmorButton)
        .Operation("ShowRewardedAdsPanel", &B::ShowRewardedAdsPanel)
        .Operation("Easy", &B::Easy)
        .Operation("Medium", &B::Medium)
        .Operation("Hard", &B::Hard)
        .Operation("Easy_Setting", &B::Easy_Setting)
        .Operation("Medium_Setting", &B::Medium_Setting)
        .Operation("Hard_Setting", &B::Hard_Setting)
        .Operation("Pause", &B::Pause)
        .Operation("Resume", &B::Resume)
        .Operation("Retry", &B::Retry)
        .Operation("MainMenu", &B::MainMenu)
        .Operation("LevelSelection", &B::LevelSelection)
        .Operation("NextButton", &B::NextButton)
        .Operation("GameOverFunc", &B::GameOverFunc)
        .Operation("GameOver", &B::GameOver)
        .Operation("SettingButton", &B::SettingButton)
        .Operation("PauseForSetting", &B::PauseForSetting)
        .Operation("WatchAdd", &B::WatchAdd)
        .Operation("show_Rewarded_Video_AD", &B::show_Rewarded_Video_AD)
        .Operation("onRewardedVideoCompletedNew", &B::onRewardedVideoCompletedNew)
        .Operation("RwardedVideoButton", &B::RwardedVideoButton)
        .Operation("ShowBanner", &B::ShowBanner)
        .Operation("HideBanner", &B::HideBanner)
        .Operation("AD_QuitClose", &B::AD_QuitClose);
}

}  // namespace tf
