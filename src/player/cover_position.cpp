/*
 * Finds the cover's path once at start and caches its length, so a path reshaped later keeps the
 * old length here. A cover without a path gets a warning and stays in the scene.
 */
#include "player/cover_position.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_object.h"

namespace tf {

void CoverPosition::OnStart() {
    curvePath = object().GetComponentInChildren<BezierCurve>(true);
    if (curvePath) {
        length = curvePath->length();
    } else {
        // The field is exposed by Describe and may hold another value, so it is reset.
        length = 0;
        LogWarning({"player"}, object().Path(),
                   ": CoverPosition has no Bezier path below it; the cover cannot be used");
    }
}

void CoverPosition::Describe(TypeInfo<CoverPosition>& t) {
    t.Field("curvePath", &CoverPosition::curvePath)
        .Field("blockPos1", &CoverPosition::blockPos1)
        .Field("blockPos2", &CoverPosition::blockPos2)
        .Field("length", &CoverPosition::length)
        .Field("coverType", &CoverPosition::coverType);
}

}  // namespace tf
