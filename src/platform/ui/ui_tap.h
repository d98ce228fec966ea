#pragma once
// Where the input script's "tap PATH" presses: the centre of a UI element, found after a fresh
// layout for the current screen size, and only when a press there really reaches that
// element's handler (a tap on a hidden or covered button is refused with the reason).
#include <string>

#include "platform/core/math.h"

namespace tf {

class Scene;

bool ResolveUiTap(Scene& scene, const std::string& path, Vec2& point, std::string& why);

}  // namespace tf
