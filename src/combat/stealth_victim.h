#pragma once
// What the takedown does to its victim, filled by the soldiers (which sit above combat). Found
// on the victim's root, the parent of its back marker.
namespace tf {

class StealthVictim {
public:
    virtual ~StealthVictim() = default;
    // The player has reached the victim: a soldier walking a patrol stops and stands idle.
    virtual void HoldForTakedown() = 0;
    // The blow lands: the body goes down as a dead body, its alert, follower and bar go, and
    // it plays its death clip ("death_from_the_back" for a stab, "being_strangled" otherwise).
    virtual void TakedownStruck(bool stab) = 0;
    // Its perception goes: it neither scans nor shoots any more.
    virtual void DisablePerception() = 0;
    // The takedown is over: the kill counts and the soldier is silenced and frozen.
    virtual void StealthKillFunc() = 0;
};

}  // namespace tf
