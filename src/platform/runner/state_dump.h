#pragma once
// The state of a scene as JSON: every object (path, active flags, tag, layer, world position
// and Euler angles) with its components and their reflected fields. The same state always
// gives the same bytes, which is what makes headless runs comparable.
#include "platform/core/scene.h"
#include "platform/core/value.h"

namespace tf {

Value DumpScene(const Scene& scene);

}  // namespace tf
