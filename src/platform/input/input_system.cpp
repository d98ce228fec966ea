#include "platform/input/input_system.h"

#include "platform/core/time.h"
#include "platform/input/input.h"

namespace tf {

// Unscaled time: menus and the pause screen still read the sticks while the game is paused.
void InputSystem::BeginFrame(Scene&) { Input::BeginFrame(Time::unscaledDeltaTime()); }

void InputSystem::EndFrame(Scene&) { Input::EndFrame(); }

}  // namespace tf
