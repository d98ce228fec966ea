// The cost of the frame loop itself: 10,000 scene objects with three behaviours each (one with
// a per-frame hook, one with a physics-step hook, one with neither), a hierarchy three deep.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"

namespace tf {
namespace {

// Measures what the engine spends on walking objects and calling hooks, using behaviours whose own
// work is tiny. World fills a scene with objects carrying all three behaviours and runs one frame,
// so start-up stays out of the loops that reuse it. The benchmarks then drive that scene through
// whole frames or the physics pass alone, and two more time spawning with destruction and the
// teardown of a full scene.
struct Spinner : Behaviour {
    float angle = 0;
    void OnFrame() override {
        // Turns 90 degrees per second, so a 0.02 s frame adds 1.8 degrees and every frame writes a
        // new rotation to the transform.
        angle += 90 * Time::deltaTime();
        transform().SetLocalEulerAngles({0, angle, 0});
    }
};
struct Stepper : Behaviour {
    float v = 0;
    void OnPhysicsStep() override { v += Time::deltaTime(); }
};
struct Idle : Behaviour {};

struct World {
    explicit World(int objects) {
        Scene& s = engine.scene();
        Transform* parent = nullptr;
        for (int i = 0; i < objects; ++i) {
            // Starts a new root at every third object: 0 is a root, 1 its child, 2 the child of 1,
            // and 3 a root again.
            if (i % 3 == 0) parent = nullptr;
            SceneObject& o = s.CreateObject("o", parent);
            o.AddComponent<Spinner>();
            o.AddComponent<Stepper>();
            o.AddComponent<Idle>();
            parent = &o.transform();
        }
        engine.Frame(0.02f);  // starts
    }
    Engine engine;
};

void BM_FrameWithoutPhysicsStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.engine.Frame(0.001f);  // too short for a physics step
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithoutPhysicsStep)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.engine.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepPass(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    // Calls the scene's step directly, leaving out the rest of the frame.
    for (auto _ : state) w.engine.scene().RunPhysicsStep();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepPass)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SpawnAndDestroy(benchmark::State& state) {
    World w(0);
    Scene& s = w.engine.scene();
    SceneObject& proto = s.CreateObject("proto");
    // With its five children the prototype is a hierarchy of six objects, yet the item count below
    // takes each spawned copy as one.
    for (int i = 0; i < 5; ++i) s.CreateObject("child", &proto.transform());
    proto.SetActive(false);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Destroy(&s.Spawn(proto));
        w.engine.Frame(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SpawnAndDestroy)->Unit(benchmark::kMicrosecond);

// Leaving a mission: a whole scene of 10,000 objects is torn down with its hooks.
void BM_SceneTeardown(benchmark::State& state) {
    for (auto _ : state) {
        // Building the world is kept off the clock, so the timed part is the reset that destroys
        // the engine and its scene.
        state.PauseTiming();
        auto w = std::make_unique<World>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        w.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneTeardown)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf
