#pragma once
// The start scene "Loading" (build index 0): time runs again (the player may come from a
// paused mission), and 4 s later the menu scene is loaded in the background.
#include "platform/core/reflect.h"

namespace tf {

class LoadMenu : public Behaviour {
public:
    static constexpr float kDelaySeconds = 4.0f;
    void OnStart() override;
    void OnFrame() override;
    void LoadMenuScene();
    static void Describe(TypeInfo<LoadMenu>& t);
};

}  // namespace tf
