#pragma once
// Middle base of the camera rig: the rig's camera and its tilt pivot. Following is left to
// FreeCameraLook; a Pivot on its own only finds the player.
#include "platform/core/reflect.h"
#include "player/follow_target.h"

namespace tf {

class Pivot : public FollowTarget {
public:
    // Transform of the first camera among the rig's descendants; absent when there is none.
    Ref<Transform> cam;
    // The tilt pivot: the parent of the camera's parent; absent when the camera sits higher.
    Ref<Transform> pivot;
    // Kept for editing tools; not used while the game runs.
    Vec3 lastTargetPosition{0};

    void Follow(float) override {}
    // Finds cam and pivot.
    void OnCreate() override { FindCameraAndPivot(); }

    static void Describe(TypeInfo<Pivot>& t) {
        t.Inherit<FollowTarget>()
            .Field("cam", &Pivot::cam)
            .Field("pivot", &Pivot::pivot)
            .Field("lastTargetPosition", &Pivot::lastTargetPosition);
    }

protected:
    // Sets cam and pivot from the hierarchy below this object.
    void FindCameraAndPivot();
};

}  // namespace tf
