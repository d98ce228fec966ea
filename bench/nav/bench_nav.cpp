// Navigation costs: building and loading the mesh of a 500 × 500 unit terrain with 300
// obstacles, path searches on it, and the crowd update at 100 and 1,000 agents.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {
namespace {

// The fixed seed gives the same obstacles on every run. It is set before the first draw, and later
// draws in a benchmark carry on from the same generator.
void BuildTerrainScene(Scene& s, float size, int obstacles) {
    Random::InitState(11);
    SceneObject& t = s.CreateObject("terrain");
    t.transform().SetPosition({-size / 2, 0, -size / 2});
    // Both edges need a sample, so size 500 gives 501 per side and 251,001 heights, stored row by
    // row along z.
    const int n = static_cast<int>(size) + 1;  // one sample per unit
    std::vector<float> h(static_cast<std::size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) h[z * n + x] = std::sin(x * 0.05f) * std::cos(z * 0.04f) * 1.5f;
    t.AddComponent<MeshCollider>().SetHeightField(n, n, 1, h);
    for (int i = 0; i < obstacles; ++i) {
        SceneObject& o = s.CreateObject("block");
        // Braced initialisers are evaluated left to right, so x is drawn before z and the layout
        // stays repeatable.
        o.transform().SetPosition(
            {Random::Range(-size / 2, size / 2), 1, Random::Range(-size / 2, size / 2)});
        o.AddComponent<BoxCollider>().size = {Random::Range(2.f, 8.f), 4, Random::Range(2.f, 8.f)};
    }
}

std::string CacheDir() {
    return (std::filesystem::temp_directory_path() / "tenfold-bench-nav").string();
}

void BM_NavmeshBuild500x500(benchmark::State& state) {
    Engine engine;
    BuildTerrainScene(engine.scene(), 500, 300);
    NavMeshSettings settings;
    for (auto _ : state) {
        // The scene is built once outside the loop; each pass repeats the whole mesh build on it.
        NavMesh& m = NavMesh::Of(engine.scene());
        m.BuildFromScene(settings, "");
        benchmark::DoNotOptimize(m.tileCount());
    }
    state.counters["tiles"] = NavMesh::Of(engine.scene()).tileCount();
}
BENCHMARK(BM_NavmeshBuild500x500)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_NavmeshCachedLoad500x500(benchmark::State& state) {
    Engine engine;
    BuildTerrainScene(engine.scene(), 500, 300);
    NavMeshSettings settings;
    // Removes what an interrupted run may have left, so the untimed build below starts from an
    // empty cache.
    std::filesystem::remove_all(CacheDir());
    NavMesh::Of(engine.scene()).BuildFromScene(settings, CacheDir());  // writes the cache
    for (auto _ : state) {
        NavMesh& m = NavMesh::Of(engine.scene());
        m.BuildFromScene(settings, CacheDir());  // includes gathering and hashing the geometry
        // A miss would time a full build instead of a load, so it is reported as an error.
        if (!m.loadedFromCache()) state.SkipWithError("cache miss");
    }
    std::filesystem::remove_all(CacheDir());
}
BENCHMARK(BM_NavmeshCachedLoad500x500)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindPathRandomPairs(benchmark::State& state) {
    Engine engine;
    BuildTerrainScene(engine.scene(), 500, 300);
    NavMesh& m = NavMesh::Of(engine.scene());
    m.BuildFromScene(NavMeshSettings{}, "");
    // Declared outside the loop so that its storage can be reused from one search to the next.
    std::vector<Vec3> corners;
    for (auto _ : state) {
        // Stays 10 units inside the terrain's edge at 250. Height 0 is only approximate, as the
        // ground varies by up to 1.5 either way, and an end may fall on an obstacle. The result is
        // not checked, so failed searches count in the time too.
        const Vec3 a{Random::Range(-240.f, 240.f), 0, Random::Range(-240.f, 240.f)};
        const Vec3 b{Random::Range(-240.f, 240.f), 0, Random::Range(-240.f, 240.f)};
        benchmark::DoNotOptimize(m.FindPath(a, b, corners));
    }
}
BENCHMARK(BM_FindPathRandomPairs)->Unit(benchmark::kMicrosecond);

// Agents spread over a 200 × 200 flat area, each walking toward a random point.
void BM_CrowdUpdate(benchmark::State& state) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& g = s.CreateObject("ground");
    // Half the box's thickness of 1 down, which puts its top at height 0, where the agents are
    // placed.
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>().size = {200, 1, 200};
    NavMesh& m = NavMesh::Of(s);
    m.BuildFromScene(NavMeshSettings{}, "");
    // Seeded again after the mesh is built, so the agents' places do not depend on earlier draws.
    Random::InitState(5);
    std::vector<NavCrowdController*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = s.CreateObject("agent");
        o.transform().SetPosition({Random::Range(-95.f, 95.f), 0, Random::Range(-95.f, 95.f)});
        agents.push_back(&o.AddComponent<NavCrowdController>());
    }
    // One update of zero length before the clock starts keeps first-update work out of the timing.
    m.UpdateCrowd(0.0f);
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Frames 0, 60, 120 and so on give each agent a new random move, once per simulated
        // second. These calls are part of the measured time.
        if (frame++ % 60 == 0)
            for (NavCrowdController* a : agents)
                a->Move(Vec3(Random::Range(-3.f, 3.f), 0, Random::Range(-3.f, 3.f)));
        m.UpdateCrowd(1.0f / 60);
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // Averages over updates and agents: 120,000 us for 100 updates of 1,000 agents gives 1.2 us.
    // If the cost grew in step with the crowd, both sizes would show about the same figure.
    state.counters["us_per_agent"] =
        us / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
