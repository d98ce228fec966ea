#include "platform/services/minimap_marker.h"

#include "platform/core/scene.h"
#include "platform/services/minimap_markers.h"

namespace tf {

bool MinimapMarker::RemoveMarker(SceneObject& obj) {
    auto* m = obj.GetComponent<MinimapMarker>();
    if (!m) return false;
    if (auto* list = m->scene().FindExtension<MinimapMarkers>()) list->Remove(m);
    m->scene().Destroy(*m);
    return true;
}

void MinimapMarker::OnEnable() { scene().Extension<MinimapMarkers>().Add(this); }

void MinimapMarker::OnDisable() {
    if (auto* list = scene().FindExtension<MinimapMarkers>()) list->Remove(this);
}

}  // namespace tf
