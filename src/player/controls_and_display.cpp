/*
 * Reads the stored settings afresh and pushes them all out, so one call suffices after any change.
 */
#include "player/controls_and_display.h"

#include "core/setting_ranges.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "player/crosshair.h"

namespace tf {

void ApplyControlsAndDisplay() {
    Input::SetInvertY(settings::InvertY());
    Input::SetStickDeadZone(settings::StickDeadZone());
    Canvas::SetUserScale(settings::UiScale());
    // Reaches only a crosshair already started; a later one reads the colour in its own OnStart.
    Crosshair::ApplyColour(settings::CrosshairColor());
    Screen::RequestDisplayMode({settings::Fullscreen(), settings::Vsync(), settings::FpsCap()});
}

}  // namespace tf
