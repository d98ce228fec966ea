#pragma once
namespace tf {
// Registers AnimationController and ClipPlayer, and the reset of the clip and controller
// cache. Idempotent.
void RegisterAnimTypes();
}  // namespace tf
