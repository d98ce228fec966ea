/*
 * Looks up icon shapes by name and keeps the scene's MinimapMarkers list in step with the markers
 * that are switched on. OnEnable adds a marker, while OnDisable and RemoveMarker take it out
 * again.
 */
#include "platform/services/minimap_marker.h"

#include "platform/core/scene.h"
#include "platform/services/minimap_markers.h"

namespace tf {

namespace {

struct IconName {
    std::string_view name;
    MinimapIcon icon;
};
constexpr IconName kIcons[] = {{"", MinimapIcon::Dot},
                               {"dot", MinimapIcon::Dot},
                               {"tank", MinimapIcon::Tank},
                               {"objective", MinimapIcon::Objective},
                               {"star", MinimapIcon::Star}};

}  // namespace

bool MinimapIconByName(std::string_view name, MinimapIcon& out) {
    for (const IconName& i : kIcons)
        if (i.name == name) {
            out = i.icon;
            return true;
        }
    return false;
}

std::string CheckMinimapIcon(const std::string& name) {
    MinimapIcon icon;
    if (MinimapIconByName(name, icon)) return "";
    // The names in this message are written by hand, so a new row in kIcons needs adding here too.
    return "unknown minimap icon '" + name + "' (dot, tank, objective, star)";
}

bool MinimapMarker::RemoveMarker(SceneObject& obj) {
    auto* m = obj.GetComponent<MinimapMarker>();
    if (!m) return false;
    // The later OnDisable then removes the same pointer a second time, which erases nothing.
    if (auto* list = m->scene().FindExtension<MinimapMarkers>()) list->Remove(m);
    m->scene().Destroy(*m);
    return true;
}

void MinimapMarker::OnEnable() { scene().Extension<MinimapMarkers>().Add(this); }

void MinimapMarker::OnDisable() {
    // The destructor comes through here as well, so this must stay harmless when repeated.
    if (auto* list = scene().FindExtension<MinimapMarkers>()) list->Remove(this);
}

}  // namespace tf
