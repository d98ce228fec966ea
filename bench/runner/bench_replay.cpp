// What a recording costs in play: the state hash of mission 1's scene (about ten thousand
// objects, the player and the soldiers moving), and a recorder's step, of which one in fifty
// hashes, compares with the last check and writes the changes. Allocations are counted per
// iteration: a steady check makes none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app_folders.h"
#include "app_options.h"
#include "counting_allocator.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/runner/replay_recorder.h"
#include "platform/runner/scene_state_hash.h"
#include "register_all_types.h"
#include "run_game.h"

namespace tf {
namespace {

struct Mission {
    std::unique_ptr<Engine> engine;
    std::string data;
    Mission() {
        RegisterAllTypes();
        std::vector<std::string> errors;
        ContentLibrary& lib = ContentLibrary::Get();
        lib.LoadProjectSettings(errors);
        Input::LoadBindings(lib.root() + "/input/bindings.json", errors);
        data = (std::filesystem::temp_directory_path() / "tenfold-bench-replay").string();
        AppFolders folders{data, data, data + "/cache"};
        auto store = std::make_unique<PreferenceStore>();
        store->SetInt("LevelSelected", 1);
        PreferenceStore::Install(std::move(store));
        Random::InitState(1);
        AppOptions o;
        o.headless = true;
        o.adsOff = true;
        EngineOptions eo;
        eo.fixedDeltaTime = ProjectSettings::Current().fixedDeltaTime;
        engine = std::make_unique<Engine>(eo);
        engine->AddSystem(std::make_unique<SceneLoadSystem>());
        InstallSystems(*engine, o, folders);
        if (!SceneManager::LoadNow(*engine, "Level")) std::abort();
        for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60);  // the briefing, the patrols
    }
    ~Mission() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);  // the navigation cache it baked
    }
};

Mission& TheMission() {
    static Mission m;
    return m;
}

void BM_StateHashMission1(benchmark::State& state) {
    Scene& scene = TheMission().engine->scene();
    SceneStateHash h;
    h.Compute(scene);  // the lists grow once
    const std::uint64_t allocs = bench::AllocationCount();
    for (auto _ : state) {
        h.Compute(scene);
        benchmark::DoNotOptimize(h.combined());
    }
    state.counters["objects"] = static_cast<double>(h.entries().size());
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StateHashMission1)->Unit(benchmark::kMicrosecond);

// Fifty physics steps of a recorder (one check) while the mission plays, without the frames'
// own cost: the recorder's share of a second of play.
void BM_RecorderFiftySteps(benchmark::State& state) {
    Mission& m = TheMission();
    ReplayStart start;
    ReplayRecorder rec("/dev/null", start);
    for (int i = 0; i < 100; ++i) rec.AfterPhysicsStep(m.engine->scene());  // two checks
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.engine->Frame(1.0f / 60);  // the game moves on between checks
        const std::uint64_t before = bench::AllocationCount();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i) rec.AfterPhysicsStep(m.engine->scene());
        allocs += bench::AllocationCount() - before;
    }
    state.counters["allocs/check"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecorderFiftySteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
