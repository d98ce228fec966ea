#pragma once
// The app's side of replays (docs/replays.md): what a recording notes as its start, and how a
// replay puts those conditions back and runs, headless or in a window.
#include <string>

#include "app_options.h"
#include "platform/runner/replay_file.h"

union SDL_Event;

namespace tf {

class Engine;
struct AppFolders;

// The build that records: the version and the source revision it was configured from.
std::string BuildId();

// Reads --replay's file and puts its start conditions into `o`: scene, seed and the recorded
// console variables ahead of the command line's own (which so win: a changed tuning value is
// how a replay is tested against a change). False with the problems on stderr.
bool LoadReplay(AppOptions& o, ReplayFile& file);

// The start conditions of a run about to be recorded, once the saved data and the bindings are
// in. `userBindings` is the player's own bindings file (it may not exist).
ReplayStart RecordingStart(const AppOptions& o, const std::string& userBindings);

// A replay plays on the saved data it was recorded with, in memory: the player's own data is
// neither read nor changed. Writes the recorded bindings (if any) to `bindingsPath` and returns
// the path to load them from ("" for none).
std::string InstallReplayedData(const ReplayStart& s, const std::string& bindingsPath);

// The window tells the game when it loses and regains focus (Engine::SetAppPaused); a
// recording notes each change from the window's events.
void NoteAppPause(const SDL_Event& e);

// Saved values changed from outside the game between frames (the autoplay bot unlocking the
// missions before its menu starts, a tool) go into the recording as events: installed while
// recording.
void NoteOutsidePrefChanges(bool on);
// A replay's events: saved values back into the store, input through the input module.
void ApplyReplayEvent(const ReplayEvent& e);

// Runs the replay to its end or to the first difference; prints the one-line summary on stdout
// (a match) or stderr (a difference). Exit code 0 when everything matched, else 1.
int RunReplay(Engine& engine, const ReplayFile& file, const AppOptions& o);

}  // namespace tf
