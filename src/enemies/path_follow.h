#pragma once
// A soldier's patrol: walks a loop of way points (the descendants of PathFolder, in hierarchy
// order) at a fixed speed, turning toward each. Way points start at 1: element 0 is PathFolder
// itself, the spot a soldier walks back to after giving up a chase.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class PathFollow : public Behaviour {
public:
    static constexpr const char* kPatrolClip = "patrol_walk";  // the patrol walk clip

    Ref<Transform> PathFolder;  // may be absent: no patrol
    std::vector<Ref<Transform>> path;
    float speed = 5;      // units/s, and the turning rate
    float reachDist = 1;  // a way point this close counts as reached
    int currentPoint = 1;
    bool LookAtMovement = false;  // face the way point at once instead of turning smoothly
    bool Movement = true;         // false: the soldier stands (idle clip)

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(TypeInfo<PathFollow>& t);

private:
    Ref<class ClipPlayer> anim_;  // the clip player in the children, found at creation
};

}  // namespace tf
