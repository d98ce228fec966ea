#pragma once
// The one entry point that hands the stored "Controls and display" settings to their readers
// in the platform and the player: invert Y and the stick dead zone to the input module, the
// UI scale to every canvas, the crosshair colour to the live crosshair, vsync, the frame cap
// and fullscreen to the window (applied at its next frame). The app calls it at start, the
// settings page after every change. Subtitles need nothing here: the call-outs read their key
// when they play.
namespace tf {

void ApplyControlsAndDisplay();

}  // namespace tf
