/*
 * Captures the conditions and outside events of a recorded run and puts them back for a replay.
 * When recording, RecordingStart takes the snapshot, then the preference observer and NoteAppPause
 * pass later changes to the active ReplayRecorder. When replaying, LoadReplay overwrites the
 * options, InstallReplayedData swaps the preference store, and RunReplay steps the engine with the
 * frame deltas ReplayPlayer returns. Saved values travel as text beside a type name, so the
 * writing and reading sides must keep the same names.
 */
#include "replay_session.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/app/run_windowed.h"
#include "platform/content/json_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/input/input_recording.h"
#include "platform/prefs/preference_store.h"
#include "platform/runner/replay_player.h"
#include "platform/runner/replay_recorder.h"

#ifndef TENFOLD_VERSION
#define TENFOLD_VERSION "0.1"
#endif
#ifndef TENFOLD_REVISION
// With neither macro set, BuildId gives "0.1+unknown".
#define TENFOLD_REVISION "unknown"
#endif

namespace tf {

std::string BuildId() { return std::string(TENFOLD_VERSION) + "+" + TENFOLD_REVISION; }

bool LoadReplay(AppOptions& o, ReplayFile& file) {
    std::vector<std::string> errors;
    if (!file.Load(o.replayFile, errors)) {
        for (const auto& e : errors) std::cerr << e << "\n";
        std::cerr << o.replayFile << ": not replayed\n";
        return false;
    }
    const ReplayStart& s = file.start;
    // A different build only earns a warning; the replay still runs, and its state checks decide
    // the result.
    if (s.build != BuildId())
        LogWarning({"runner"}, o.replayFile, ": recorded by build ", s.build, ", replayed by ",
                   BuildId(), ": the states may differ");
    o.scene = s.scene;
    o.seed = s.seed;
    o.seedGiven = true;
    o.frameDelta = s.frameDelta;
    // How the replay is shown is this run's choice. How the recording was made is kept apart in
    // replayRecordedHeadless.
    o.headless = !o.replayWindow;
    o.replayRecordedHeadless = s.headless;
    o.adsOff = s.adsOff;
    std::vector<std::string> cvars = s.cvars;
    cvars.insert(cvars.end(), o.cvars.begin(), o.cvars.end());
    o.cvars = std::move(cvars);
    return true;
}

ReplayStart RecordingStart(const AppOptions& o, const std::string& userBindings) {
    ReplayStart s;
    s.build = BuildId();
    s.scene = o.scene;
    // Taken from the generator itself rather than from the option.
    s.seed = Random::seed();
    s.fixedStep = ProjectSettings::Current().fixedDeltaTime;
    // A window's frames take the time they take: the recorder notes each change of delta.
    s.frameDelta = o.frameDelta;
    s.screenWidth = Screen::width();
    s.screenHeight = Screen::height();
    s.headless = o.headless;
    s.adsOff = o.adsOff;
    s.cvars = o.cvars;
    s.hashEvery = o.recordEvery;
    for (const auto& e : PreferenceStore::Instance().List())
        s.prefs.push_back({e.key, std::string(PrefTypeName(e.type)), e.value});
    std::error_code ec;
    // A missing or unreadable file leaves the bindings empty, which InstallReplayedData takes as
    // none.
    if (std::filesystem::exists(userBindings, ec)) {
        Value doc;
        std::vector<std::string> problems;
        if (ReadJsonFile(userBindings, doc, problems)) s.bindings = doc.ToJson(0);
    }
    return s;
}

std::string InstallReplayedData(const ReplayStart& s, const std::string& bindingsPath) {
    // Filled completely before it is installed, so the game does not see a half-loaded store.
    auto store = std::make_unique<PreferenceStore>();
    for (const auto& p : s.prefs) {
        if (p.type == "int")
            store->SetInt(p.key, static_cast<int>(std::strtol(p.value.c_str(), nullptr, 10)));
        else if (p.type == "float")
            store->SetFloat(p.key, std::strtof(p.value.c_str(), nullptr));
        else
            store->SetString(p.key, p.value);
    }
    PreferenceStore::Install(std::move(store));
    if (s.bindings.empty()) return "";
    std::ofstream out(bindingsPath, std::ios::binary);
    out << s.bindings << "\n";
    // A file that could not be opened fails here too, as writing to it sets the stream's error
    // state.
    if (!out) {
        LogWarning({"runner"}, bindingsPath, ": cannot be written; the shipped bindings apply");
        return "";
    }
    return bindingsPath;
}

namespace {
void NotePrefChange(const PreferenceStore& store, std::string_view key, const PrefValue* value) {
    ReplayRecorder* r = ReplayRecorder::Active();
    const Engine* engine = Engine::Current();
    // Changes made while the game simulates are left out, because the replayed game makes them
    // again itself; noting them would apply them twice. Changes to a store other than the
    // installed one do not count either.
    if (!r || &store != &PreferenceStore::Instance() || (engine && engine->simulating())) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Pref;
    std::string text;
    // A null value leaves the name empty, which ApplyReplayEvent turns into DeleteAll.
    if (value) {
        text = PrefValueText(*value);
        e.name = key;
        e.target = PrefTypeName(TypeOf(*value));
        e.argument = text;
    }
    r->Note(e);
}
}  // namespace

void NoteOutsidePrefChanges(bool on) {
    PreferenceStore::SetChangeObserver(on ? NotePrefChange : nullptr);
}

void ApplyReplayEvent(const ReplayEvent& e) {
    if (e.kind != ReplayEvent::Kind::Pref) {
        ApplyRecordedInput(e);
        return;
    }
    PreferenceStore& store = PreferenceStore::Instance();
    // Gives strtol and strtof text that ends in a zero.
    const std::string value(e.argument);
    if (e.name.empty())
        store.DeleteAll();
    else if (e.target == "int")
        store.SetInt(e.name, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
    else if (e.target == "float")
        store.SetFloat(e.name, std::strtof(value.c_str(), nullptr));
    else
        store.SetString(e.name, e.argument);
}

void NoteAppPause(const SDL_Event& e) {
    // Remembered between calls so that only changes are noted: losing focus and then going to the
    // background makes one event, not two. It follows the window even while nothing records.
    static bool paused = false;
    bool now = paused;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) now = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) now = false;
    if (e.type == SDL_APP_WILLENTERBACKGROUND) now = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) now = false;
    if (now == paused) return;
    paused = now;
    if (ReplayRecorder* r = ReplayRecorder::Active()) {
        ReplayEvent p;
        p.kind = ReplayEvent::Kind::AppPause;
        p.down = paused;
        r->Note(p);
    }
}

int RunReplay(Engine& engine, const ReplayFile& file, const AppOptions& o) {
    ReplayPlayer& player = *engine.GetSystem<ReplayPlayer>();  // installed by the app
    long frames = 0;
    if (o.replayWindow) {
        // The window takes the recorded size and cannot be resized, and its focus does not pause
        // the game, so that this machine's window does not disturb the run.
        WindowOptions wo;
        wo.width = file.start.screenWidth;
        wo.height = file.start.screenHeight;
        wo.resizable = false;
        wo.focusPausesGame = false;
        wo.highDpi = false;
        wo.frames = static_cast<int>(file.frames);
        // `frame` counts from 0 here while BeforeFrame counts from 1, as in the headless loop
        // below. `frames` keeps the last frame begun, for the summary.
        wo.frameDelta = [&](int frame) {
            frames = frame + 1;
            return player.BeforeFrame(frame + 1);
        };
        // The window's own input is not the game's here: only the recording plays.
        if (RunWindowed(engine, wo) == 2) return 2;
    } else {
        // A quit request can end the loop before the recorded frame count; the summary gets the
        // number actually run.
        while (frames < file.frames && !engine.quitRequested()) {
            ++frames;
            engine.Frame(player.BeforeFrame(frames));
        }
    }
    const std::string summary = player.Summary(o.replayFile, frames);
    if (player.matched()) {
        std::cout << summary << "\n";
        return 0;
    }
    std::cerr << summary << "\n";
    return 1;
}

}  // namespace tf
