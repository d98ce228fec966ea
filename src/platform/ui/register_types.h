#pragma once
namespace tf {
// Registers the UI components (Canvas, RectTransform, Image, Text, Button, Slider, Toggle)
// and the touch-input package's controls (TouchJoystick, TouchLookPad, TouchButton).
void RegisterUiTypes();
}  // namespace tf
