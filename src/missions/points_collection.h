#pragma once
// A chain of map points, in order, on the parent of the points' holders. The count of points
// reached (Index) is shared by every chain of the scene and starts at 0 with each collection.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class PointsCollection : public Behaviour {
public:
    static inline int Index = 0;  // points reached so far in this scene

    std::vector<Ref<SceneObject>> Points;  // the points in order

    // Resets Index and records the loaded scene as the one a retry reloads.
    void OnCreate() override;

    static void ResetStatics() { Index = 0; }
    static void Describe(TypeInfo<PointsCollection>& t) {
        t.Field("Points", &PointsCollection::Points);
    }
};

}  // namespace tf
