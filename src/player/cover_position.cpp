#include "player/cover_position.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace tf {

void CoverPosition::OnStart() {
    curvePath = object().GetComponentInChildren<BezierCurve>(true);
    if (curvePath) {
        length = curvePath->length();
    } else {
        length = 0;
        LogWarning({"player"}, object().Path(),
                   ": CoverPosition has no Bezier path below it; the cover cannot be used");
    }
}

}  // namespace tf
