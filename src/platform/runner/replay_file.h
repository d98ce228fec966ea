#pragma once
// A recorded game (docs/replays.md): the start conditions, every input event with the frame it
// came before, and the state hash every few physics steps with the entries that changed since
// the last check. Text, one record per line, versioned by its first line. ReplayFile reads a
// whole file and reports every problem as "file:line: message"; ReplayWriter (replay_writer.h)
// writes one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runner/replay_event.h"

namespace tf {

inline constexpr int kReplayVersion = 1;
inline constexpr const char* kReplayMagic = "tenfold-replay";

struct ReplayStart {
    std::string build;  // the build that recorded: a replay by another build may differ
    std::string scene;  // the start scene as given to --scene (empty: the project's first)
    std::uint64_t seed = 1;
    float fixedStep = 0.02f;          // seconds per physics step
    float frameDelta = 1.0f / 60.0f;  // the first frame's delta (frames may change it: "dt" events)
    int screenWidth = 1280, screenHeight = 720;  // pixels
    int hashEvery = 50;                          // physics steps between two state checks
    bool headless = true;  // recorded headless (adverts close by themselves there)
    bool adsOff = false;   // --ads off
    struct Pref {
        std::string key, type, value;  // type: int, float, string; value as text
    };
    std::vector<Pref> prefs;         // the saved data the run started with
    std::string bindings;            // the player's own bindings file, one JSON line; may be ""
    std::vector<std::string> cvars;  // "name=value", as given on the command line
};

// A recorded event that owns its strings; event() points into them.
struct RecordedEvent {
    long frame = 0;
    int line = 0;
    ReplayEvent e;
    std::string name, target, argument;
    ReplayEvent event() const {
        ReplayEvent v = e;
        v.name = name;
        v.target = target;
        v.argument = argument;
        return v;
    }
};

// A state check: the combined hash and, since the last check, the objects first seen (by
// parent and name, from which their path keys follow), the entries whose hash changed and the
// objects gone. Entry 0 is
// the game-wide state; objects are numbered 1, 2... as the recording first saw them.
struct RecordedCheck {
    long step = 0;
    int line = 0;
    std::uint64_t combined = 0;
    std::size_t count = 0;
    struct Named {
        std::uint32_t id = 0;
        std::uint32_t parent = 0;      // the parent's number; 0 for a root
        std::uint32_t occurrence = 0;  // among same-named siblings (SceneStateHash::KeyOf)
        std::string name;
    };
    std::vector<Named> named;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changed;  // id, hash
    std::vector<std::uint32_t> removed;                            // ids
};

class ReplayFile {
public:
    bool Load(const std::string& path, std::vector<std::string>& errors);
    bool Parse(const std::string& text, const std::string& file, std::vector<std::string>& errors);

    ReplayStart start;
    std::vector<RecordedEvent> events;  // by frame, in recorded order
    std::vector<RecordedCheck> checks;  // by step
    long frames = 0, steps = 0;         // from the closing line
};

}  // namespace tf
