#pragma once
// The state of a scene as JSON, for tests and bug reports that look from outside: what the game
// decided, not only where things stand. It holds
//   scene, frame, time, timeScale;
//   statics: every registered class's statics ("InputHandler": {"Aim": false, ...});
//   the platform modules' scene sections (renderSettings: the sky, ambient light, fog);
//   objects: path, active flags, tag, layer, world and local pose, each component with its
//     reflected fields and, where the type has one, its run-time state (an animation
//     controller's parameters and current state per layer);
//   scheduled: the operations still due, with the scaled seconds left;
//   routines: the routines in flight, their owner and what they wait for.
// The same state always gives the same bytes, which is what makes headless runs comparable.
#include "platform/core/scene.h"
#include "platform/core/value.h"

namespace tf {

Value DumpScene(const Scene& scene);

}  // namespace tf
