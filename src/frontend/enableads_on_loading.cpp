#include "frontend/enableads_on_loading.h"

#include <cstdio>

#include "ads/ad_placements.h"
#include "ads/interstitial_cadence.h"
#include "core/preference_keys.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

void EnableadsOnLoading::OnEnable() { StartRoutine(LoadScene()); }

void EnableadsOnLoading::OnDisable() {
    // Switched off before the switch (the weapon screen's back button): the mission is not
    // wanted any more, so its staged copy is dropped instead of lingering held back.
    StopAllRoutines();
    if (load_ && !load_->isDone()) load_->Cancel();
    load_.reset();
}

void EnableadsOnLoading::OnDestroy() { OnDisable(); }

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
        if (p >= kActivateAt && Read(pref::kFirstTime) != 0) load_->allowSceneActivation = true;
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
