#pragma once
// A chain of map points, in order, on the parent of the points' holders. Each chain keeps which
// of its points are done, so the point it shows next is right whatever order they were done in
// (a major killed before the point ahead of him in the chain). The count of points done (Index)
// is shared by every chain of the scene and starts at 0 with each collection.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class PointsCollection : public Behaviour {
public:
    static inline int Index = 0;  // points done so far in this scene

    std::vector<Ref<SceneObject>> Points;  // the points in order
    // The chain's last point was reached before its major died: his kill ends the mission.
    bool endWaitsForMajor = false;

    // Resets Index and records the loaded scene as the one a retry reloads.
    void OnCreate() override;

    // `point` is done (reached, or its major killed). A point the list does not name stands for
    // the first one not done yet, as the chain's next step.
    void MarkDone(const SceneObject& point);
    // The first listed point not done yet, or null when every one is (or it is gone).
    SceneObject* NextPoint() const;
    bool AllDone() const;

    static void ResetStatics() { Index = 0; }
    static void Describe(TypeInfo<PointsCollection>& t) {
        t.Field("Points", &PointsCollection::Points);
    }

private:
    int FirstOpen() const;
    std::vector<bool> done_;  // beside Points, grown on first use
};

}  // namespace tf
