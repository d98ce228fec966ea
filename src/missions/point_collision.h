#pragma once
// A map point's trigger volume, two levels below its PointsCollection. The player reaching it
// ticks its line and reveals the next point; a point with a bomb makes the player plant it; the
// last point of a chain ends the mission, or frees its hostages and asks the kill objective for
// the mission check. The marked major's marker uses it too: killing the major (BulletHitObjective)
// ticks the major's line and reveals the next point of its chain.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class PointsCollection;

class PointCollision : public Behaviour {
public:
    static constexpr float kPanelTime = 2;      // s the panel stays up after a middle point
    static constexpr float kLastPanelTime = 1;  // s after the last point without hostages
    static constexpr float kCompleteDelay = 2;  // s from the last point to the mission end
    static constexpr float kBombDelay = 1.1f;   // s from reaching a plant point to the bomb
    static constexpr float kPlantTime = 1.5f;   // s the player stands still planting
    static constexpr float kHostageIdleWeight = 0.5f;

    Ref<SceneObject> Objective_Which_Is_Completed;  // the line this point ticks
    Ref<SceneObject> MapIcon;  // its first child carries the point's minimap marker
    Ref<SceneObject> Bomb;     // optional: shown when the player plants it here
    // For the major: the object whose PointsCollection holds the points after the kill.
    Ref<SceneObject> ForKillingMajor_RefofParent;
    std::vector<Ref<SceneObject>> Hostage;  // optional: freed at the last point
    Ref<SceneObject> ForRef;                // the player, while planting
    float TempRunSpeed = 0, TempWalkSpeed = 0;

    // The player reached this point.
    void Reached(SceneObject& player);
    // The major was killed.
    void BulletHitObjective();

    void Disable_Obj_Panel();          // scheduled by name
    void ActiveBomb();                 // scheduled by name
    void ReturnToPreviousAnimation();  // scheduled by name
    // The success end; also freezes the game.
    void LevelComplete();  // scheduled by name

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<PointCollision>& t);

private:
    PointsCollection* Collection() const;
    // Whether the chain's next open point is a major's marker (his kill is still to come).
    static bool WaitsForMajor(const PointsCollection& chain);
    void RemoveMapMarker();
    void LastPoint();
    void StartPlanting(SceneObject& player);
    void ShowCompletion();
    bool reached_ = false;  // a second collider of the player entering changes nothing
};

}  // namespace tf
