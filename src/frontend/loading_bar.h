#pragma once
// The menu's first-entry loading panel: a bar that fills at `speed` per second and, once
// full, hands over to the main menu through the sibling DisableLoadingPanel.
#include "platform/core/reflect.h"

namespace tf {

class UiImage;

class LoadingBar : public Behaviour {
public:
    Ref<UiImage> loadingbar;
    float speed = 0.5f;

    void OnCreate() override;
    void OnFrame() override;
    static void Describe(TypeInfo<LoadingBar>& t);
};

class DisableLoadingPanel : public Behaviour {
public:
    Ref<SceneObject> MainMenu;  // the panel shown when loading ends

    void OnStart() override;
    // Shows the main menu and switches the loading panel (the bar's parent) off.
    void DisableLoadingPanelFunc();
    static void Describe(TypeInfo<DisableLoadingPanel>& t);
};

}  // namespace tf
