#pragma once
// The recording point of a replay. Every entry point that brings input into the game (Input's
// Feed functions and SetAxis, VirtualInput's SetAxis and SetButton) reports what it was given
// here; while a ReplayRecorder runs (--record) and the engine is between frames, the event is
// written with the frame it comes before. Input the game makes itself while it runs (the
// on-screen controls turning touches into virtual buttons, a control let go as its panel
// closes) is not recorded: replaying the touches makes it again. So a driver from outside (the
// input script, the SDL events, the autoplay bot) must feed between frames, as they all do.
//
// ApplyRecordedInput puts an event back through the same entry points on replay.
namespace tf {

struct ReplayEvent;

// Whether an event given now would be recorded.
bool InputRecordingActive();
void NoteInput(const ReplayEvent& e);
void ApplyRecordedInput(const ReplayEvent& e);

}  // namespace tf
