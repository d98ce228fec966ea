#pragma once
namespace tf {

class SceneObject;

// Fills the game's mission outcome entry points (core/mission_outcome.h): a reported soldier
// kill counts for the kill objective and, for the marked major, ticks the major's objective; a
// destroyed tank counts for the tank objective; failure and success end the mission through the
// scene's GameOverAndCompleteHandler.
void InstallMissionOutcomeHandlers();

// The major's marker of an enemy (its MainObjective), or null for every other enemy.
SceneObject* MainObjectiveOf(SceneObject& enemy);

}  // namespace tf
