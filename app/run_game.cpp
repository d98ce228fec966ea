#include "run_game.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app_folders.h"
#include "check_content.h"
#include "core/preference_keys.h"
#include "core/setting_ranges.h"
#include "debug_draw_bridge.h"
#include "frontend/key_bindings_file.h"
#include "platform/anim/animation_system.h"
#include "platform/app/run_windowed.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/console_vars.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"
#include "platform/input/script_input_feed.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_command.h"
#include "platform/render/render_system.h"
#include "platform/runner/headless_runner.h"
#include "platform/runner/replay_player.h"
#include "platform/runner/replay_recorder.h"
#include "platform/runner/state_dump.h"
#include "platform/runner/state_trace.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_advert_service.h"
#include "platform/services/services_system.h"
#include "platform/ui/ui_render_system.h"
#include "platform/ui/ui_system.h"
#include "player/controls_and_display.h"
#include "player/platform_controller.h"
#include "register_all_types.h"
#include "replay_session.h"
#include "run_autoplay.h"

namespace tf {
namespace {

// The start scene: a build-list name, or a scene file given by a developer.
bool LoadStartScene(Engine& engine, const AppOptions& o) {
    const ProjectSettings& s = ProjectSettings::Current();
    std::string scene = o.scene;
    if (scene.empty()) {
        if (s.scenes.empty()) {
            LogError({"app"}, "the project settings list no scenes");
            return false;
        }
        scene = s.scenes.front();
    }
    if (s.SceneIndex(scene) >= 0) {
        if (SceneManager::LoadNow(engine, scene)) return true;
        LogError({"app"}, "scene '", scene, "' could not be loaded");
        return false;
    }
    // A developer's scene file: only a .json file is read, so a wrong path is refused before
    // any of its bytes reach a message.
    std::filesystem::path path(scene);
    if (path.extension() != ".json" || !std::filesystem::is_regular_file(path)) {
        LogError({"app"}, "--scene ", scene,
                 ": neither a build-list name nor a scene file (a .json file)");
        return false;
    }
    std::vector<std::string> errors;
    auto built = SceneManager::BuildFromFile(scene, path.stem().string(), errors);
    for (const auto& e : errors) LogWarning({"app"}, e);
    if (!built) return false;
    engine.SetSceneNow(std::move(built));
    return true;
}

// Loads --input, if given; false (with the problems printed) when it is malformed.
bool LoadInputScript(const AppOptions& o, InputScript& script) {
    if (o.inputFile.empty()) return true;
    std::vector<std::string> errors;
    if (script.Load(o.inputFile, errors) && CheckScriptNames(script, o.inputFile, errors))
        return true;
    for (const auto& e : errors) std::cerr << e << "\n";
    return false;
}

// Writes --dump, if given: the final state of the scene.
int WriteDump(Engine& engine, const AppOptions& o) {
    if (o.dumpFile.empty()) return 0;
    std::ofstream out(o.dumpFile, std::ios::binary);
    out << DumpScene(engine.scene()).ToJson(1) << "\n";
    if (out) return 0;
    std::cerr << o.dumpFile << ": cannot be written\n";
    return 1;
}

int RunHeadlessGame(Engine& engine, const AppOptions& o) {
    InputScript script;
    if (!LoadInputScript(o, script)) return 2;
    HeadlessRunOptions run;
    run.frames = o.frames;
    run.seconds = o.frames > 0 ? 0 : (o.seconds > 0 ? o.seconds : 5.0f);
    run.frameDelta = o.frameDelta;
    run.script = o.inputFile.empty() ? nullptr : &script;
    run.feedInput = FeedScriptEvent;
    int frames = RunHeadless(engine, run);
    LogInfo({"app"}, "headless run finished after ", frames, " frames in scene '",
            engine.scene().name(), "'");
    return WriteDump(engine, o);
}

int RunWindowedGame(Engine& engine, const AppOptions& o, const std::string& dataDir,
                    const std::string& cacheDir) {
    WindowOptions wo;
    // --fullscreen wins for this run; otherwise the player's stored choice.
    wo.fullscreen = o.fullscreen || settings::Fullscreen();
    wo.vsync = settings::Vsync();
    wo.fpsCap = settings::FpsCap();
    // The GL driver's compiled shaders, kept between runs like the navigation cache.
    wo.shaderCacheDir = cacheDir + "/shaders";
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    if (!o.screenshot.empty()) {
        // Screenshots work on machines without a display: Mesa renders offscreen.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // A repeatable picture: a hidden window, a fixed frame time, a set number of frames.
        wo.hidden = true;
        wo.vsync = false;
        wo.fixedFrameDelta = o.frameDelta;
        wo.frames = o.frames > 0 ? o.frames : 60;
        wo.screenshot = o.screenshot;
    } else if (o.frames > 0) {
        wo.frames = o.frames;
    }
    // A script plays into the window too, so a screenshot can show the game after some play.
    InputScript script;
    if (!LoadInputScript(o, script)) return 2;
    ScriptPlayback playback(engine, o.inputFile.empty() ? nullptr : &script, FeedScriptEvent);
    wo.beforeFrame = [&playback](int, double time) { playback.Apply(time); };
    // The window applies the cursor the game asks for: a locked cursor is SDL's relative mouse
    // mode (hidden, motion only). Escape suspends the lock so the desktop gets its pointer back;
    // a click in the window ends the suspension (the game's own wish stands throughout).
    bool lockSuspended = false;
    AppServices::SetCursorHandler([&lockSuspended](bool visible, bool locked) {
        const bool lock = locked && !lockSuspended;
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(visible && !lock ? SDL_ENABLE : SDL_DISABLE);
    });
    auto reapplyCursor = [] { AppServices::SetCursorLocked(AppServices::cursorLocked()); };
    bool controllersOpen = false;
    int code = RunWindowed(engine, wo, [&](const SDL_Event& e) {
        if (!controllersOpen) {
            // SDL's own database knows the common pads; a player's file in the data folder adds
            // the ones it does not.
            const std::string mappings = dataDir + "/gamecontrollerdb.txt";
            std::error_code ec;
            if (std::filesystem::exists(mappings, ec)) {
                const int added = AddSdlControllerMappings(mappings);
                if (added < 0)
                    LogWarning({"app"}, mappings,
                               ": controller mappings not read: ", SDL_GetError());
                else
                    LogInfo({"app"}, mappings, ": ", added, " controller mapping(s) added");
            }
            OpenSdlGameControllers();
            controllersOpen = true;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !lockSuspended &&
            AppServices::cursorLocked()) {
            lockSuspended = true;
            reapplyCursor();
        } else if (e.type == SDL_MOUSEBUTTONDOWN && lockSuspended) {
            lockSuspended = false;
            reapplyCursor();
        }
        NoteAppPause(e);
        HandleSdlEvent(e);
    });
    AppServices::SetCursorHandler(nullptr);
    int dumped = WriteDump(engine, o);
    return code != 0 ? code : dumped;
}

}  // namespace

int RunGameWith(const AppOptions& o, const ReplayFile& replay);

void SetUpNavigation(NavSystem& nav, const AppFolders& folders) {
    // Baked navigation meshes are cached, keyed by the geometry: rebuilt if the cache goes.
    nav.cacheDir = folders.cache + "/navmesh";
    // Characters, bodies, pickups and projectiles are not ground to walk on.
    for (int layer : {8, 9, 11, 12, 13, 16}) nav.settings.geometryLayers.value &= ~(1u << layer);
}

// The platform systems of the frame, in the order their passes must run.
void InstallSystems(Engine& engine, const AppOptions& o, const AppFolders& folders) {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UiSystem>());
    auto& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    physics.drawColliders = ConsoleVars::On("debug.colliders");
    static DebugDrawBridge bridge;
    physics.debugSink = &bridge;
    auto& nav = engine.AddSystem(std::make_unique<NavSystem>());
    SetUpNavigation(nav, folders);
    nav.drawMesh = ConsoleVars::On("debug.navmesh");
    nav.debugSink = &bridge;
    engine.AddSystem(std::make_unique<AnimationSystem>());
    bool silent = o.headless || !o.screenshot.empty();
    engine.AddSystem(std::make_unique<AudioSystem>(silent ? nullptr : AudioSystem::OpenDefault()));
    // Culling runs headless too: game code reads which renderers are visible.
    engine.AddSystem(std::make_unique<RenderSystem>());
    if (!o.headless || !o.screenshot.empty())
        engine.AddSystem(std::make_unique<UiRenderSystem>(ContentLibrary::Get().root()));
    AppServices::LoadConfig();
    // Headless, adverts close by themselves; a replay keeps the way it was recorded.
    OfflineAdvertService::InstallConfigured(
        o.adsOff, o.replayFile.empty() ? o.headless : o.replayRecordedHeadless);
    if (!o.headless) AppServices::SetOpener(std::make_unique<DesktopAddressOpener>());
    engine.AddSystem(std::make_unique<ServicesSystem>());
}

namespace {

// The recorder or the replay player, last of the systems so that a check sees the whole step.
// False (with the reason on stderr) when the recording cannot be written.
bool InstallReplaySystem(Engine& engine, const AppOptions& o, const ReplayFile& replay,
                         const std::string& userBindings) {
    if (!o.replayFile.empty()) {
        engine.AddSystem(std::make_unique<ReplayPlayer>(engine, replay, ApplyReplayEvent));
        return true;
    }
    if (o.recordFile.empty()) return true;
    auto& recorder = engine.AddSystem(
        std::make_unique<ReplayRecorder>(o.recordFile, RecordingStart(o, userBindings)));
    if (recorder.ok()) {
        NoteOutsidePrefChanges(true);
        return true;
    }
    std::cerr << o.recordFile << ": cannot be written\n";
    return false;
}

}  // namespace

int RunGame(const AppOptions& options) {
    AppOptions o = options;
    ReplayFile replay;
    if (!o.replayFile.empty() && !LoadReplay(o, replay)) return 2;
    std::string autoplayDir;  // a fresh data folder of an autoplay run, removed at the end
    if (o.autoplay) {
        // The bot plays headless, and never in the player's own saved data.
        o.headless = true;
        o.screenshot.clear();
        if (o.dataDir.empty()) {
            autoplayDir = MakeAutoplayDataDir();
            if (autoplayDir.empty()) {
                std::cerr << "autoplay: no temporary data folder could be made\n";
                return 2;
            }
            o.dataDir = autoplayDir;
            o.scratchDataDir = true;
        }
    }
    const int code = RunGameWith(o, replay);
    if (!autoplayDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(autoplayDir, ec);
    }
    return code;
}

int RunGameWith(const AppOptions& o, const ReplayFile& replay) {
    const bool replaying = !o.replayFile.empty();
    // The console of an autoplay run is the bot's table: the game's info and debug lines go to
    // the log file only, unless --log-level asks for them on the console too.
    SetLogStderrLevel(o.autoplay && o.logLevel.empty() ? LogLevel::Warning : LogLevel::Debug);
    if (!o.contentDir.empty()) ContentLibrary::Get().SetRoot(o.contentDir);
    RegisterAllTypes();
    ConsoleVars::Define("debug.colliders", 0, "draw colliders and trigger volumes");
    ConsoleVars::Define("ui.hidden", 0, "draw no UI (clean pictures of the 3D view)");
    ConsoleVars::Define("debug.navmesh", 0, "draw the navigation mesh and agents' paths");
    ConsoleVars::Define(
        PlatformController::kTouchVar, -1,
        "1: on-screen touch controls, 0: keyboard and mouse, -1: as the scene says");
    for (const auto& a : o.cvars) {
        std::string why;
        if (!ConsoleVars::Assign(a, &why)) {
            std::cerr << "--cvar: " << why << "\n";
            return 2;
        }
    }

    if (o.command == AppOptions::Command::CheckContent) {
        auto problems = CheckAllContent();
        for (const auto& p : problems) std::cout << p << "\n";
        std::cout << (problems.empty()
                          ? "content: all files valid\n"
                          : "content: " + std::to_string(problems.size()) + " problem(s)\n");
        return problems.empty() ? 0 : 1;
    }

    std::vector<std::string> errors;
    bool settingsOk = ContentLibrary::Get().LoadProjectSettings(errors);
    for (const auto& e : errors) LogWarning({"app"}, e);
    if (!settingsOk && ProjectSettings::Current().scenes.empty()) {
        std::cerr << "the project settings could not be read from " << ContentLibrary::Get().root()
                  << "\n";
        return 2;
    }

    AppFolders folders = AppFolders::ForThisMachine(o.dataDir);
    if (o.scratchDataDir) {
        // Off the console, the game's own lines are in the log: it must outlive the run.
        const AppFolders machine =
            AppFolders::Resolve("", "", [](const char* name) { return std::getenv(name); });
        if (machine.state != machine.data) folders.state = machine.state;
    }
    const std::string& data = folders.data;
    // The share sheet's files are caches too: a run given --data-dir writes nothing outside it.
    AppServices::SetCacheFolder(folders.cache);
    // A replay brings its own saved data (InstallReplayedData below): the player's is not opened.
    auto store = replaying ? std::make_unique<PreferenceStore>() : PreferenceStore::Open(data);
    if (o.command == AppOptions::Command::Prefs)
        return RunPrefsCommand(*store, o.prefsArgs, std::cout, std::cerr, pref::KnownKeys());

    if (!o.logLevel.empty()) SetLogLevels(o.logLevel, nullptr);  // checked when parsed
    {
        std::error_code ec;
        std::filesystem::create_directories(folders.state, ec);
        if (!SetLogFile(folders.state + "/tenfold.log"))
            LogWarning({"app"}, folders.state,
                       "/tenfold.log: cannot be written; logging to stderr only");
    }
    std::string userBindings = data + "/bindings.json";
    PreferenceStore::Install(std::move(store));
    if (replaying) {
        // The recording's saved data and bindings, in place of the player's.
        userBindings = InstallReplayedData(replay.start, folders.state + "/replay-bindings.json");
        Screen::SetSize(replay.start.screenWidth, replay.start.screenHeight);
    }
    {
        std::vector<std::string> bindingErrors;
        // The shipped bindings, overridden entry by entry by the player's own file, if any.
        KeyBindingsFile::Load(ContentLibrary::Get().root() + "/input/bindings.json", userBindings,
                              bindingErrors);
        for (const auto& e : bindingErrors) LogWarning({"app"}, e);
    }
    ApplyControlsAndDisplay();  // the stored controls and display settings, before any frame
    Random::InitState(o.seed);

    EngineOptions eo;
    eo.fixedDeltaTime =
        replaying ? replay.start.fixedStep : ProjectSettings::Current().fixedDeltaTime;
    int code = 0;
    {
        Engine engine(eo);
        engine.AddSystem(std::make_unique<SceneLoadSystem>());
        InstallSystems(engine, o, folders);
        // Last, so each trace line sees the whole step (physics and contact hooks included).
        const StateTrace* trace =
            o.dumpEvery > 0
                ? &engine.AddSystem(std::make_unique<StateTrace>(o.dumpEveryFile, o.dumpEvery))
                : nullptr;
        engine.AddEndOfFrameHook([] { PreferenceStore::Instance().Commit(); });
        if (trace && !trace->ok()) {
            std::cerr << o.dumpEveryFile << ": cannot be written\n";
            code = 2;
        } else if (!InstallReplaySystem(engine, o, replay, userBindings)) {
            code = 2;
        } else if (!LoadStartScene(engine, o)) {
            code = 2;
        } else if (replaying) {
            // --dump writes the state where the replay stopped: at a difference, what differs.
            code = RunReplay(engine, replay, o);
            if (const int dumped = WriteDump(engine, o); code == 0) code = dumped;
        } else if (o.autoplay) {
            code = RunAutoplayGame(engine, o);
            if (const int dumped = WriteDump(engine, o); code == 0) code = dumped;
        } else if (o.headless && o.screenshot.empty()) {
            code = RunHeadlessGame(engine, o);
        } else {
            code = RunWindowedGame(engine, o, data, folders.cache);
        }
    }
    NoteOutsidePrefChanges(false);
    PreferenceStore::Instance().Commit();
    SetLogFile("");
    SetLogStderrLevel(LogLevel::Debug);
    return code;
}

}  // namespace tf
