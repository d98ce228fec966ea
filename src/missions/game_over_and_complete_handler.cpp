/*
 * Turns a mission's end into its visible and stored results. Trackers and failure sources call the
 * static Complete or Fail, which forward to the handler held in Instance. That handler accepts the
 * first end only, with outcome as the latch, then fills the labels, hides the listed objects,
 * opens the matching panel and requests a banner and an interstitial. Success alone writes to the
 * preference store, before any panel work.
 */
#include "missions/game_over_and_complete_handler.h"

#include "core/preference_keys.h"
#include "missions/coin_balance.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/advert_service.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

namespace {
// The mission-end interstitial: every third of its kind uses the alternative placement.
void InterstitialWithCadence(int& counter, int regular) {
    // Counting comes before the test, so calls 1 and 2 use the regular placement and call 3, with
    // 3 % 3 == 0, the alternative. Completions and failures have separate static counters that
    // carry on from mission to mission: two failures and one completion reach no third.
    counter += 1;
    AdvertService::Instance().ShowInterstitial(
        counter % 3 == 0 ? GameOverAndCompleteHandler::kEveryThirdPlacement : regular);
}
}  // namespace

void GameOverAndCompleteHandler::OnCreate() { Instance = this; }

void GameOverAndCompleteHandler::OnStart() {
    // Taken again at start, so with several handlers the one that started last receives Complete
    // and Fail.
    Instance = this;
    AdvertService::Instance().HideBanner();
}

// This only tests the latch; the caller must set outcome right after a false answer, or a second
// end would get through. One flag serves both kinds of end, so a late failure after an ignored
// late success is not logged.
bool GameOverAndCompleteHandler::AlreadyEnded(const char* what) {
    if (outcome.empty()) return false;
    if (!ignoredLogged_) {
        Log("mission already ended (", outcome, "); ", what, " ignored");
        ignoredLogged_ = true;
    }
    return true;
}

std::string GameOverAndCompleteHandler::MissionName(int mission) const {
    // Missions count from 1 and the list from 0: with two names given, mission 2 reads element 1
    // and mission 3 falls through to "Mission 3". A number with no given name and outside 1 to
    // kMissionCount takes the scene's name.
    if (mission >= 1 && mission <= static_cast<int>(MissionNames.size()) &&
        !MissionNames[mission - 1].empty())
        return MissionNames[mission - 1];
    if (mission >= 1 && mission <= pref::kMissionCount) return "Mission " + std::to_string(mission);
    return SceneManager::ActiveSceneName();
}

void GameOverAndCompleteHandler::GameCompleteFunc() {
    if (AlreadyEnded("success")) return;
    outcome = "complete";
    int mission = Read(pref::kLevelSelected);
    // There is no key when the stored selection is not a mission. Flag and reward are then both
    // skipped, but the panel and adverts below still follow.
    if (auto key = pref::LevelCompletedKey(mission)) {
        Write(*key, pref::kFlagOn);
        int coins = coin_balance::Add(pref::kCoinReward);
        // Both in one transaction, now: a process killed behind the complete panel keeps them.
        PreferenceStore::Instance().Commit();
        savedKeys = {std::string(key->name) + "=1", "Coins=" + std::to_string(coins)};
        if (RewardText) RewardText->text = "+" + std::to_string(pref::kCoinReward) + " COINS";
    } else {
        Log("mission end: \"LevelSelected\" is ", mission, ", not a mission; nothing saved");
        if (RewardText) RewardText->text = "Practice run: nothing saved";
    }
    for (const auto& label : MissionNameTexts)
        if (label) label->text = MissionName(mission);
    // Hiding goes before showing, so a panel or holder that is also listed in ObjectsToDisable is
    // switched back on by ShowPanel.
    DisableObj();
    ShowPanel(GameComplete.get());
    AdvertService::Instance().ShowBanner(kCompletePlacement);
    InterstitialWithCadence(ad_LevelComplete, kCompletePlacement);
}

void GameOverAndCompleteHandler::GameOverFunc() {
    if (AlreadyEnded("failure")) return;
    outcome = "failed";
    int mission = Read(pref::kLevelSelected);
    for (const auto& label : MissionNameTexts)
        if (label) label->text = MissionName(mission);
    DisableObj();
    ShowPanel(GameOver.get());
    AdvertService::Instance().ShowBanner(kGameOverPlacement);
    InterstitialWithCadence(ad_GameOver, kGameOverPlacement);
}

void GameOverAndCompleteHandler::ShowPanel(SceneObject* panel) {
    if (!panel) {
        Log("mission end: no end panel to show");
        return;
    }
    // The holder may itself be switched off, so it is switched on along with the panel. A panel at
    // the root has no holder and is shown alone.
    if (Transform* holder = panel->transform().parent()) holder->object().SetActive(true);
    panel->SetActive(true);
}

void GameOverAndCompleteHandler::DisableObj() {
    for (const auto& o : ObjectsToDisable)
        if (o) o->SetActive(false);
}

void GameOverAndCompleteHandler::DropImageShowContent(SceneObject* panel) {
    if (!panel) return;
    if (auto* image = panel->GetComponent<UiImage>()) scene().Destroy(*image);
    // Index 1 is the second child. When it does not exist the image is still dropped and nothing
    // is switched on.
    if (Transform* content = panel->transform().GetChild(1)) content->object().SetActive(true);
}

void GameOverAndCompleteHandler::OverPanel() { DropImageShowContent(GameOver.get()); }
void GameOverAndCompleteHandler::CompletePanel() { DropImageShowContent(GameComplete.get()); }

bool GameOverAndCompleteHandler::Complete() {
    auto* h = Instance.get();
    if (!h) {
        Log("mission end: no GameOverAndCompleteHandler in the scene for success");
        return false;
    }
    // Read before the call, because GameCompleteFunc leaves outcome filled in every case; read
    // afterwards, the answer would always be false.
    bool open = h->outcome.empty();
    h->GameCompleteFunc();
    return open;
}

bool GameOverAndCompleteHandler::Fail() {
    auto* h = Instance.get();
    if (!h) {
        Log("mission end: no GameOverAndCompleteHandler in the scene for failure");
        return false;
    }
    bool open = h->outcome.empty();
    h->GameOverFunc();
    return open;
}

void GameOverAndCompleteHandler::Describe(TypeInfo<GameOverAndCompleteHandler>& t) {
    t.Field("GameOver", &GameOverAndCompleteHandler::GameOver)
        .Field("GameComplete", &GameOverAndCompleteHandler::GameComplete)
        .Field("ObjectsToDisable", &GameOverAndCompleteHandler::ObjectsToDisable)
        .Field("MissionNameTexts", &GameOverAndCompleteHandler::MissionNameTexts)
        .Field("RewardText", &GameOverAndCompleteHandler::RewardText)
        .Field("MissionNames", &GameOverAndCompleteHandler::MissionNames)
        .Field("outcome", &GameOverAndCompleteHandler::outcome)
        .Field("savedKeys", &GameOverAndCompleteHandler::savedKeys)
        .Operation("GameCompleteFunc", &GameOverAndCompleteHandler::GameCompleteFunc)
        .Operation("GameOverFunc", &GameOverAndCompleteHandler::GameOverFunc)
        .Operation("DisableObj", &GameOverAndCompleteHandler::DisableObj)
        .Operation("OverPanel", &GameOverAndCompleteHandler::OverPanel)
        .Operation("CompletePanel", &GameOverAndCompleteHandler::CompletePanel);
}

}  // namespace tf
