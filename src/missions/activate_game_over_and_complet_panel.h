#pragma once
// Shows one of the two end panels a second after a scene event asks for it.
#include "platform/core/reflect.h"

namespace tf {

class ActivateGameOverAndCompletPanel : public Behaviour {
public:
    static constexpr float kDelay = 1;

    Ref<SceneObject> GameOver, GameComplete;
    bool Complete = false;  // which one to show

    void ActivatePanel() { Schedule("Active", kDelay); }
    void Active() {
        if (SceneObject* panel = Complete ? GameComplete.get() : GameOver.get())
            panel->SetActive(true);
    }

    static void Describe(TypeInfo<ActivateGameOverAndCompletPanel>& t) {
        t.Field("GameOver", &ActivateGameOverAndCompletPanel::GameOver)
            .Field("GameComplete", &ActivateGameOverAndCompletPanel::GameComplete)
            .Field("Complete", &ActivateGameOverAndCompletPanel::Complete)
            .Operation("ActivatePanel", &ActivateGameOverAndCompletPanel::ActivatePanel)
            .Operation("Active", &ActivateGameOverAndCompletPanel::Active);
    }
};

}  // namespace tf
