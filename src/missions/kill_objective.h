#pragma once
// What the two counting trackers share: the soldier count (EnemyCount) and the tank count
// (TankCount). Each counts down from the number of its object's children; when a counted kill
// brings it to 0 or below, its line is ticked, the panel shown for 2 s, and the mission ends in
// success 2 s later if every objective of the mission is ticked.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class KillObjective : public Behaviour {
public:
    static constexpr float kPanelTime = 2;      // s the objectives panel stays up after a tick
    static constexpr float kCompleteDelay = 2;  // s from the last tick to the mission end

    int Counter = 0;                           // still to kill
    Ref<SceneObject> ObjectiveKillAllEnemies;  // this objective's line
    bool KillAllEnemies = false;               // whether reported kills count here
    // The ticks of every objective of the mission.
    std::vector<Ref<SceneObject>> AllObjectivesCompletes;

    // Shows the completion and checks the mission.
    virtual void ActiveObjectivePanel();
    // Schedules LevelComplete 2 s later when every objective is ticked.
    void LevelCompleteOrNot();
    virtual bool IsObjectivesComplete();
    void DeactiveObjectivePanel();  // scheduled by name
    void LevelComplete();           // scheduled by name: the mission's success end

    static void Describe(TypeInfo<KillObjective>& t);

protected:
    // One counted kill: the counter falls and, at 0 or below, the objective is done.
    void CountKill(const char* what);
    void CountChildren();
};

}  // namespace tf
