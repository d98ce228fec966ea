#pragma once
// What every state that must not be shot through does each update (weapon change, reload,
// grenade throw, death): the weapon model stops its "Shoot", the hub clears actualShooting
// and aiming, and the player controller's "Reloading" is set, which the input mapping reads
// as "no shot now".
namespace tf {

class AnimationController;

void HoldFire(AnimationController& playerController);
// Clears the character audio's OnlyOnce (the reload sound may not replay).
void ClearAudioOnlyOnce();

}  // namespace tf
