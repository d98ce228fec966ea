#pragma once
// The windowed main loop: open the window, add the render system, then poll events, run an
// engine frame and present, until the game quits or the frame count is reached; optionally
// write the last frame as a PNG. This is what `tenfold` calls when it is not headless.
#include "platform/app/window.h"

namespace tf {

// Returns the process exit code: 0, 1 when the screenshot could not be written, 2 when no
// window could be opened (the reason is logged).
int RunWindowed(Engine& engine, const WindowOptions& options,
                const Window::EventHandler& onEvent = {});

}  // namespace tf
