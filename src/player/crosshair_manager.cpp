/*
 * Shows one crosshair group at start and afterwards only changes which group counts as active.
 * OnStart hides the listed groups, then shows and records the one at index. The two Define methods
 * repoint activeCrosshair, the reference the camera's wiggle goes through.
 */
#include "player/crosshair_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_text.h"

namespace tf {

void CrosshairManager::Describe(TypeInfo<CrosshairManager>& t) {
    t.Static("instace", &CrosshairManager::instace);
    t.Field("index", &CrosshairManager::index)
        .Field("activeCrosshair", &CrosshairManager::activeCrosshair)
        .Field("crosshairs", &CrosshairManager::crosshairs)
        .Field("PickUpWeaponButton", &CrosshairManager::PickUpWeaponButton)
        .Field("pickItemsText", &CrosshairManager::pickItemsText)
        .Operation("DefineCrosshairByIndex", &CrosshairManager::DefineCrosshairByIndex)
        .Operation("DefineCrosshairByName", &CrosshairManager::DefineCrosshairByName);
}

void CrosshairManager::OnStart() {
    // Hiding comes before the index check, so a bad index leaves no listed group visible and
    // activeCrosshair as it was.
    for (const Ref<Crosshair>& c : crosshairs)
        if (c) c->object().SetActive(false);
    if (PickUpWeaponButton) PickUpWeaponButton->SetActive(false);
    if (index < 0 || index >= static_cast<int>(crosshairs.size()) || !crosshairs[index]) {
        LogWarning({"player"}, object().Path(), ": CrosshairManager: index ", index,
                   " names no crosshair of the ", crosshairs.size(), " listed; none is shown");
        return;
    }
    crosshairs[index]->object().SetActive(true);
    activeCrosshair = crosshairs[index];
}

void CrosshairManager::DefineCrosshairByIndex(int i) {
    if (i < 0 || i >= static_cast<int>(crosshairs.size()) || !crosshairs[i]) return;
    activeCrosshair = crosshairs[i];
}

void CrosshairManager::DefineCrosshairByName(std::string name) {
    for (const Ref<Crosshair>& c : crosshairs) {
        // Empty slots are skipped, and when two objects share a name the earlier one in the list
        // wins.
        if (c && c->object().name() == name) {
            activeCrosshair = c;
            return;
        }
    }
}

}  // namespace tf
