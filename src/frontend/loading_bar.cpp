/*
 * Fills a bar over time and then swaps the loading panel for the main menu. LoadingBar drives the
 * progress, and DisableLoadingPanel, found on the same object, makes the swap.
 */
#include "frontend/loading_bar.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_image.h"

namespace tf {

void LoadingBar::OnCreate() {
    if (loadingbar) loadingbar->SetFillAmount(0);
}

void LoadingBar::OnFrame() {
    if (!loadingbar) return;
    // The image's own fillAmount holds the progress; at the default speed of 0.5 an empty bar is
    // full after 2 s of delta time.
    loadingbar->SetFillAmount(loadingbar->fillAmount + speed * Time::deltaTime());
    if (loadingbar->fillAmount >= 1) {
        if (auto* handOver = GetComponent<DisableLoadingPanel>())
            handOver->DisableLoadingPanelFunc();
    }
}

void LoadingBar::Describe(TypeInfo<LoadingBar>& t) {
    t.Field("loadingbar", &LoadingBar::loadingbar).Field("speed", &LoadingBar::speed);
}

void DisableLoadingPanel::OnStart() { Time::SetTimeScale(1); }

void DisableLoadingPanel::DisableLoadingPanelFunc() {
    // Each reference is tested separately, so the loading panel goes off even when no menu is
    // assigned.
    if (MainMenu) MainMenu->SetActive(true);
    if (Transform* parent = transform().parent()) parent->object().SetActive(false);
}

void DisableLoadingPanel::Describe(TypeInfo<DisableLoadingPanel>& t) {
    t.Field("MainMenu", &DisableLoadingPanel::MainMenu)
        .Operation("DisableLoadingPanelFunc", &DisableLoadingPanel::DisableLoadingPanelFunc);
}

}  // namespace tf
