// What a recording costs in play: the state hash of mission 1's scene (about ten thousand
// objects, the player and the soldiers moving), and a recorder's step, of which one in fifty
// hashes, compares with the last check and writes the changes. Allocations are counted per
// iteration: a steady check makes none.
#include <benchmark/benchmark.h>

#include <memory>

#include "app_options.h"
#include "core/preference_keys.h"
#include "counting_allocator.h"
#include "platform/runner/replay_recorder.h"
#include "platform/runner/scene_state_hash.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

// A headless run's systems, adverts off.
AppOptions HeadlessRun() {
    AppOptions o;
    o.headless = true;
    o.adsOff = true;
    return o;
}

struct Mission {
    test::PlayedWorld world{{.gameSystems = HeadlessRun()}};
    Mission() {
        Write(pref::kLevelSelected, 1);
        if (!world.Load("Level")) std::abort();
        world.Frames(120);  // the briefing, the patrols
    }
};

Mission& TheMission() {
    static Mission m;
    return m;
}

void BM_StateHashMission1(benchmark::State& state) {
    Scene& scene = TheMission().world.scene();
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
    for (int i = 0; i < 100; ++i) rec.AfterPhysicsStep(m.world.scene());  // two checks
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.world.engine().Frame(1.0f / 60);  // the game moves on between checks
        const std::uint64_t before = bench::AllocationCount();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i) rec.AfterPhysicsStep(m.world.scene());
        allocs += bench::AllocationCount() - before;
    }
    state.counters["allocs/check"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecorderFiftySteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
