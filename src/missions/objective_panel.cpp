#include "missions/objective_panel.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace tf::objective_panel {

namespace {
SceneObject* Panel(SceneObject* entry) {
    Transform* parent = entry ? entry->transform().parent() : nullptr;
    Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? &grand->object() : nullptr;
}
}  // namespace

void ShowCompletion(SceneObject* entry, const char* who) {
    if (!entry) {
        Log(who, ": no objective line to tick");
        return;
    }
    SceneObject* panel = Panel(entry);
    if (!panel || entry->transform().childCount() == 0) {
        Log(who, ": objective line '", entry->Path(),
            "' needs a tick (first child) and a panel (grandparent)");
        return;
    }
    panel->SetActive(true);
    entry->transform().GetChild(0)->object().SetActive(true);
}

void HidePanel(SceneObject* entry) {
    if (SceneObject* panel = Panel(entry)) panel->SetActive(false);
}

// A tick is its own switch: the panel or the HUD above it may be hidden at that moment (the
// panel's 2 s are over, a briefing hides the mission HUD), and a line done stays done.
int FirstOpen(const std::vector<Ref<SceneObject>>& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i] && !ticks[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

bool AllTicked(const std::vector<Ref<SceneObject>>& ticks) { return FirstOpen(ticks) < 0; }

}  // namespace tf::objective_panel
