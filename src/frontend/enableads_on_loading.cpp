#include "frontend/enableads_on_loading.h"

#include <cstdio>

#include "ads/ad_placements.h"
#include "ads/interstitial_cadence.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

void EnableadsOnLoading::OnEnable() { StartRoutine(LoadScene()); }

void EnableadsOnLoading::OnDisable() {
    // Switched off mid-load: the routine stops with the object; the staged scene is left to
    // finish held back and is dropped with this component.
    StopAllRoutines();
}

void EnableadsOnLoading::ShowProgress(float p) {
    progress = p;
    if (progressBar) progressBar->SetFillAmount(p / kActivateAt);
    if (progressText) {
        // Into a fixed buffer and assigned in place: no allocation once the label has grown.
        std::snprintf(label_, sizeof label_, "Loading %d %%",
                      static_cast<int>(p / kActivateAt * 100 + 0.5f));
        progressText->text.assign(label_);
    }
}

Routine EnableadsOnLoading::LoadScene() {
    co_await NextFrame();
    load_ = SceneManager::LoadSceneAsync(kGameplayScene);
    if (!load_) co_return;  // refused and logged by the scene manager
    load_->allowSceneActivation = false;
    Log("Pro :", load_->progress());
    while (!load_->isDone()) {
        const float p = load_->progress();
        ShowProgress(p);
        if (p >= kInterstitialAt && !stop) {
            AD_LoadingClose();
            stop = true;
        }
        if (p >= kActivateAt) load_->allowSceneActivation = true;
        co_await NextFrame();
    }
}

void EnableadsOnLoading::AD_LoadingClose() {
    ads::InterstitialWithCadence(ad_LoadingClose, ads::kInterstitialLoading,
                                 ads::kInterstitialEveryThirdAlt);
}

void EnableadsOnLoading::Describe(TypeInfo<EnableadsOnLoading>& t) {
    using E = EnableadsOnLoading;
    t.Field("stop", &E::stop)
        .Field("progressBar", &E::progressBar)
        .Field("progressText", &E::progressText)
        .Field("progress", &E::progress)
        .Static("ad_LoadingClose", &E::ad_LoadingClose)
        .Operation("AD_LoadingClose", &E::AD_LoadingClose);
}

}  // namespace tf
