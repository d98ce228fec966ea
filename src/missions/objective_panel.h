#pragma once
// The objectives panel shared by every tracker. Each objective is a line object (its entry)
// whose first child is its tick and whose grandparent is the panel. Showing a completion
// switches the panel and the tick on; the mission is complete when every tick of its list is
// switched on, whether the panel (or the HUD above it) shows at that moment or not.
#include <vector>

#include "platform/core/object.h"

namespace tf {

class SceneObject;

namespace objective_panel {

// Shows `entry` as done: its grandparent (the panel) and its first child (the tick) on. An
// absent entry, or one without a tick or panel, is logged with `who` and shows nothing.
void ShowCompletion(SceneObject* entry, const char* who);
// Hides the panel of `entry` (its grandparent), when there is one.
void HidePanel(SceneObject* entry);
// Whether every tick of the list is switched on (its own switch: hidden with the panel it
// still counts). An empty list counts as all ticked; an empty slot has nothing to track and
// counts as ticked.
bool AllTicked(const std::vector<Ref<SceneObject>>& ticks);
// The first tick of the list that is not on, or -1 when all are.
int FirstOpen(const std::vector<Ref<SceneObject>>& ticks);

}  // namespace objective_panel
}  // namespace tf
