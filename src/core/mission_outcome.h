#pragma once
// Where gameplay reports what decides a mission: a soldier killed, the mission's major down,
// the mission failed. The components that see these events sit below the missions, so they
// report here and the missions install the handler that ticks objectives and ends the
// mission. Without a handler (the proving ground, tests) the reports go nowhere.
namespace tf {

class SceneObject;

class MissionOutcome {
public:
    virtual ~MissionOutcome() = default;

    // One kill toward the kill-all objective.
    virtual void SoldierKilled() {}
    // The extra count a body-shot kill makes in the machine-gun mission.
    virtual void ExtraSoldierKilled() {}
    // The soldier whose MainObjective is `objective` is down.
    virtual void MajorKilled(SceneObject& /*objective*/) {}
    // The mission is lost (the alarm ran out).
    virtual void MissionFailed() {}

    // The installed handler, or a silent one.
    static MissionOutcome& Get();
    // Installs `handler` (not owned); nullptr restores the silent one.
    static void Install(MissionOutcome* handler);
};

}  // namespace tf
