#pragma once
// A target of the "Missions" test scene that a script kills through the mission outcome
// entry points, the way the kill code of soldiers and rockets reports its kills: a soldier (a
// counted kill), a tank (a destroyed tank) or the marked major (a counted kill and, through its
// MainObjective, the major's objective). It can also flee toward a point at a walking pace, for the
// escape border. Killed, it plays its death clip (a tank tilts in its wreck) and loses its
// enemy tag.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

class ClipPlayer;

class MissionTarget : public Behaviour {
public:
    std::string kind = "Soldier";    // "Soldier", "Tank" or "Major"
    Ref<SceneObject> MainObjective;  // the major's marker: its child 0 carries the PointCollision
    Ref<Transform> fleeTo;           // optional: walks there while alive
    float fleeSpeed = 1.5f;          // m/s
    bool killed = false;

    void Kill();

    void OnStart() override;
    void OnFrame() override;

    static void Describe(TypeInfo<MissionTarget>& t);

private:
    Ref<ClipPlayer> clips_;
};

}  // namespace tf
