#pragma once
// A loading object that, each time it is shown, loads the gameplay scene in the background:
// one interstitial once the load passes 60 %, and the switch allowed from 90 %. The bar and
// label, when given, follow the load's real progress. While the first-run difficulty panel is
// open ("FirstTime" 0) the switch waits: choosing a difficulty starts the mission.
#include <memory>

#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace tf {

class AsyncLoad;
class UiImage;
class UiText;

class EnableadsOnLoading : public Behaviour {
public:
    bool stop = false;         // true once the interstitial was asked for
    Ref<UiImage> progressBar;  // fill follows the load; may be absent
    Ref<UiText> progressText;  // "Loading 42 %"; may be absent
    float progress = 0;        // the load's progress as last seen
    static inline int ad_LoadingClose = 0;
    static void ResetStatics() { ad_LoadingClose = 0; }

    static constexpr float kInterstitialAt = 0.6f;
    static constexpr float kActivateAt = 0.9f;
    static constexpr const char* kGameplayScene = "Level";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Routine LoadScene();
    void AD_LoadingClose();

    static void Describe(TypeInfo<EnableadsOnLoading>& t);

private:
    void ShowProgress(float p);
    std::shared_ptr<AsyncLoad> load_;
    char label_[32] = {};
};

}  // namespace tf
