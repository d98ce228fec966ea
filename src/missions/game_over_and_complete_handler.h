#pragma once
// The one place a mission ends. Success (the objective trackers) records the mission as
// completed and pays the reward, in one commit of the preference store; success and failure
// (the player's death, the alarm, the escape border) both hide the HUD, show the end panel and
// place adverts. A mission ends once: a later end, of either kind, changes nothing and is
// logged once.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class UiText;

class GameOverAndCompleteHandler : public Behaviour {
public:
    static inline Ref<GameOverAndCompleteHandler> Instance;
    // Completions and failures of the app's run, for the interstitial cadence.
    static inline int ad_LevelComplete = 0;
    static inline int ad_GameOver = 0;

    // Advert placements of the mission end.
    static constexpr int kCompletePlacement = 2;
    static constexpr int kGameOverPlacement = 3;
    static constexpr int kEveryThirdPlacement = 4;

    Ref<SceneObject> GameOver;      // the failed panel; its parent is the end-screen holder
    Ref<SceneObject> GameComplete;  // the complete panel; same layout
    // HUD and control objects hidden when the mission ends; empty slots are skipped.
    std::vector<Ref<SceneObject>> ObjectsToDisable;
    // Optional labels: the mission's name on the end panels, and the reward on the complete one.
    std::vector<Ref<UiText>> MissionNameTexts;
    Ref<UiText> RewardText;
    // Optional names of missions 1, 2, ...; "Mission N" where none is given.
    std::vector<std::string> MissionNames;

    // ---- State, for the dump and tests.
    std::string outcome;                 // "", "complete" or "failed"
    std::vector<std::string> savedKeys;  // what the success wrote, "Key=value"

    // Success: completion key and reward, HUD hidden, complete panel, adverts.
    void GameCompleteFunc();
    // Failure: HUD hidden, failed panel, adverts. Nothing is written.
    void GameOverFunc();
    void DisableObj();
    // Bound to the panels' events: drop the panel's image and show its child 1.
    void OverPanel();
    void CompletePanel();

    // The success / failure end through the scene's handler; logged when there is none. True
    // when this call ended the mission (false: no handler, or it had already ended).
    static bool Complete();
    static bool Fail();

    // The mission's name as the panels show it.
    std::string MissionName(int mission) const;

    void OnCreate() override;
    void OnStart() override;

    static void ResetStatics() {
        Instance.reset();
        ad_LevelComplete = 0;
        ad_GameOver = 0;
    }
    static void Describe(TypeInfo<GameOverAndCompleteHandler>& t);

private:
    // True (and logs, once) when the mission has already ended.
    bool AlreadyEnded(const char* what);
    void ShowPanel(SceneObject* panel);
    void DropImageShowContent(SceneObject* panel);
    bool ignoredLogged_ = false;
};

}  // namespace tf
