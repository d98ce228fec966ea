#pragma once
// The start that the soldier's and the tank's perception (FieldOfView, TankFieldOfView) share:
// the player found again (the gameplay scene's bootstrap switches a mission's enemies on before
// the player), the difficulty row's values taken, the player's health looked up, and the timed
// scan started: wait, scan, forever (a routine: it ends when the brain is switched off or gone).
#include "combat/player_health.h"
#include "core/difficulty.h"
#include "enemies/field_of_view.h"
#include "platform/core/routine.h"

namespace tf {

template <class Brain>
Routine FindTargetsWithDelay(Brain& brain, float delay) {
    for (;;) {
        co_await WaitSeconds(delay);
        brain.FindVisibleTargets();
    }
}

// At the brain's start. `tune(row)` copies what the brain takes from the difficulty row, when
// the mission bootstrap installed one.
template <class Brain, class Tune>
void StartTimedScan(Brain& brain, Tune tune) {
    FieldOfView::LocatePlayer(brain.scene(), brain.PlayerRef, Brain::PlayerAddress);
    if (const GameStates* row = Difficulty::CurrentGameState()) tune(*row);
    if (brain.PlayerRef)
        brain.playerHealth = brain.PlayerRef->template GetComponent<PlayerHealth>();
    brain.StartRoutine(FindTargetsWithDelay(brain, Brain::kScanPeriod));
}

}  // namespace tf
