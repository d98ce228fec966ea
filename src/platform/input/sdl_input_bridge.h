#pragma once
// Feeds SDL2 events into Input: keyboard (by physical key, so WASD stays put on any layout),
// mouse, touch fingers and game controllers. The app's event loop calls HandleSdlEvent for
// every event it polls. Mouse events that SDL synthesises from touches are skipped: the
// touches already arrive as fingers. A window resize updates Input::screenSize (the
// drawable's pixels).
#include <string>

union SDL_Event;

namespace tf {

// Returns true when the event was an input event (and was fed).
bool HandleSdlEvent(const SDL_Event& e);
// Opens the game controllers already plugged in (later ones open on their "added" event). Needs
// SDL's game-controller subsystem (the window starts it).
void OpenSdlGameControllers();
// Adds controller mappings from a file in SDL's mapping-database format (one
// "GUID,name,mapping" line per pad, # comments) to SDL's built-in database: pads it does not
// know become usable. Returns the number added; -1 when the file cannot be read. Call after the
// subsystem is up, before OpenSdlGameControllers.
int AddSdlControllerMappings(const std::string& path);
// Closes every controller this bridge opened.
void CloseSdlGameControllers();

}  // namespace tf
