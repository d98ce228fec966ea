#pragma once
// What the command line asked for.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tf {

struct AppOptions {
    bool headless = false;
    std::string scene;  // build-list name or a scene file; empty: the start scene
    int frames = 0;
    float seconds = 0;
    float frameDelta = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string inputFile;
    std::string dumpFile;
    std::string dataDir;  // empty: the per-user data folder
    // The data folder is a throwaway, removed at the end (an autoplay run's): the log goes to
    // this machine's state folder, where it outlives the run.
    bool scratchDataDir = false;
    std::string contentDir;  // empty: $TENFOLD_CONTENT or the built-in path
    std::string screenshot;  // write the last frame to this PNG after `frames` frames
    bool fullscreen = false;
    // Window size in screen points (--window-size WxH); screenshots at phone sizes use it.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool adsOff = false;
    std::vector<std::string> cvars;  // "name=value" console variable settings
    std::string logLevel;            // "warning" or "info,navigation=debug"; empty: info
    int dumpEvery = 0;               // a trace line every N physics steps (0: none)
    std::string dumpEveryFile;       // where the JSON-lines trace goes
    bool autoplay = false;           // the bot plays the campaign (--autoplay)
    std::string autoplayMissions = "1-10";
    int autoplayDifficulty = 0;

    // Replays (docs/replays.md): write this run's input and state checks to a file, or play
    // such a file back and check it; --replay-window shows the replay in a window.
    std::string recordFile;
    int recordEvery = 50;  // physics steps between two state checks of a recording
    std::string replayFile;
    bool replayWindow = false;
    // Whether the replayed game was recorded headless: adverts close by themselves there.
    bool replayRecordedHeadless = true;

    enum class Command { Play, Prefs, CheckContent } command = Command::Play;
    std::vector<std::string> prefsArgs;
};

// The longest headless run --seconds asks for: a day of game time.
inline constexpr float kMaxRunSeconds = 86400;

// Parses argv. Returns -1 to go on, or an exit code: 0 after --help or --version, 2 after a
// usage error (one line on `err`).
int ParseAppOptions(int argc, char** argv, AppOptions& out);
int ParseAppOptions(int argc, char** argv, AppOptions& out, std::ostream& outStream,
                    std::ostream& err);

}  // namespace tf
