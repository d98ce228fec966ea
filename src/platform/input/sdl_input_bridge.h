#pragma once
// Feeds SDL2 events into Input: keyboard (by physical key, so WASD stays put on any layout),
// mouse, touch fingers and game controllers. The app's event loop calls HandleSdlEvent for
// every event it polls. Mouse events that SDL synthesises from touches are skipped: the
// touches already arrive as fingers. A window resize updates Input::screenSize (the
// drawable's pixels).
union SDL_Event;

namespace tf {

// Returns true when the event was an input event (and was fed).
bool HandleSdlEvent(const SDL_Event& e);
// Opens the game controllers already plugged in (later ones open on their "added" event).
void OpenSdlGameControllers();
// Closes every controller this bridge opened.
void CloseSdlGameControllers();

}  // namespace tf
