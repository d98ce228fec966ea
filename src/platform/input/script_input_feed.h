#pragma once
// Applies one event of the headless runner's input script to the input state, through the
// same Feed functions the SDL bridge uses. The app passes it as HeadlessRunOptions::feedInput.
//
//   key down|up NAME          Input::FeedKey
//   mouse down|up N           Input::FeedMouseButton
//   mouse move DX DY          Input::FeedMouseMove (pixels, +Y up)
//   touch down|move|up F X Y  Input::FeedTouch (screen pixels, bottom-left origin)
//   button down|up NAME       VirtualInput::SetButton (an on-screen button)
//   axis NAME VALUE           both Input::SetAxis and VirtualInput::SetAxis, so the game
//                             reads the value whether it drives the player by keyboard or by
//                             the touch controls; 0 hands the device axis back
// Calls are not input (the runner performs them) and are ignored here.
#include <string>
#include <vector>

namespace tf {

struct ScriptEvent;
class InputScript;

void FeedScriptEvent(const ScriptEvent& e);

// Checks the names a script uses before its run starts: key names, and for calls a
// registered component type with that operation (taking an argument if one is written).
// Appends "file:line: message" per bad line; false when there was any.
bool CheckScriptNames(const InputScript& script, const std::string& file,
                      std::vector<std::string>& errors);

}  // namespace tf
