#pragma once
// The headless run the autoplay bot plays: the bot writes each frame's input before the frame,
// and the campaign's table is printed when it is done.
#include <string>

namespace tf {

class Engine;
struct AppOptions;

// The data folder an autoplay run without --data-dir uses: a fresh one, so the player's own
// progress is never touched. Empty when none could be made.
std::string MakeAutoplayDataDir();

// Returns 0 when every mission asked for was won, 1 when one was not, 2 on a usage error.
int RunAutoplayGame(Engine& engine, const AppOptions& o);

}  // namespace tf
