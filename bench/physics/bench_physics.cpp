// Query costs on a battlefield-sized scene: 2,000 static boxes over 500 × 500 units, a terrain
// mesh, 100 soldiers (character capsules on layer 9), and the perception load of those soldiers
// (one sphere overlap and three sight rays each, every 0.7 s) expressed per 0.02 s physics step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {
namespace {

// Times physics queries and simulation steps with Google Benchmark. Three of the benchmarks build
// a Battlefield, which seeds the random generator, fills a scene and syncs it to the physics
// world, then query it without running a frame, so nothing moves between iterations. The fourth
// builds its own engine and crates and advances whole frames, so its scene does change. Soldiers
// and boxes sit on separate layers, which lets a query's mask pick either group.
constexpr int kSoldierLayer = 9;
constexpr int kObstacleLayer = 10;

struct Battlefield {
    explicit Battlefield(bool terrain) {
        ProjectSettings::Current() = ProjectSettings();
        // The fixed seed repeats the same layout on each run, and rays drawn later continue the
        // same sequence. The terrain draws no random numbers, so soldiers get the same places with
        // or without it.
        Random::InitState(7);
        engine.AddSystem(std::make_unique<PhysicsSystem>());
        Scene& s = engine.scene();
        for (int i = 0; i < 2000; ++i) {
            SceneObject& o = s.CreateObject("box");
            o.SetLayer(kObstacleLayer);
            o.transform().SetPosition(
                {Random::Range(-250.f, 250.f), 1, Random::Range(-250.f, 250.f)});
            o.transform().SetEulerAngles({0, Random::Range(0.f, 360.f), 0});
            o.AddComponent<BoxCollider>().size = {Random::Range(1.f, 4.f), 2,
                                                  Random::Range(1.f, 4.f)};
        }
        if (terrain) {
            SceneObject& t = s.CreateObject("terrain");
            t.transform().SetPosition({-250, 0, -250});
            const int n = 257;
            std::vector<float> h(n * n);
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x)
                    h[z * n + x] = std::sin(x * 0.05f) * std::cos(z * 0.04f) * 1.5f;
            // 257 samples a side make 256 cells of 500 / 256 = 1.953 units, so the mesh spans 500
            // units from its corner at -250 and lies under the whole box area.
            t.AddComponent<MeshCollider>().SetHeightField(n, n, 500.0f / (n - 1), h);
        }
        for (int i = 0; i < 100; ++i) {
            SceneObject& o = s.CreateObject("soldier");
            o.SetLayer(kSoldierLayer);
            // Soldiers are packed into 200 × 200 units: away from the edges, a circle of radius 30
            // holds about 100 × 2827 / 40000 = 7 of them, enough to use up three sight rays.
            o.transform().SetPosition(
                {Random::Range(-100.f, 100.f), 0, Random::Range(-100.f, 100.f)});
            soldiers.push_back(&o.AddComponent<CharacterMover>());
        }
        // The query benchmarks run no frame, so the poses set above are handed to the physics
        // world here, before the first query and outside the timed loops.
        Physics::WorldOf(s).SyncTransforms();
    }
    Engine engine;
    std::vector<CharacterMover*> soldiers;
};

Vec3 RandomDirection() {
    Vec3 d = Random::insideUnitSphere();
    d.y *= 0.2f;
    // A vector near zero length has no usable direction, so it is replaced by the x axis. Other
    // results keep their length, which is at most 1.
    return glm::length(d) > 1e-3f ? d : Vec3(1, 0, 0);
}

void BM_RaycastAgainst2000Boxes(benchmark::State& state) {
    Battlefield field(false);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 1024; ++i)
        rays.push_back(
            {{Random::Range(-250.f, 250.f), 1, Random::Range(-250.f, 250.f)}, RandomDirection()});
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The mask 1023 wraps the index only because the table holds 1024 rays, a power of two:
        // 1023 is followed by 0. Change both together.
        const auto& [o, d] = rays[i++ & 1023];
        // The mask takes in every layer, so a ray stopped by a soldier counts towards hit_rate as
        // well as one stopped by a box.
        hits += Physics::Raycast(o, d, 100, LayerMask::All(), false, hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_RaycastAgainst2000Boxes);

void BM_OverlapSphereSoldiers(benchmark::State& state) {
    Battlefield field(true);
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const Vec3 c = field.soldiers[i++ % field.soldiers.size()]->transform().position();
        found += Physics::OverlapSphere(c, 30, LayerMask::Only(kSoldierLayer)).size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = static_cast<double>(found) / state.iterations();
}
BENCHMARK(BM_OverlapSphereSoldiers);

// One perception scan of all 100 soldiers: an overlap of radius 30 on the soldier layer, then a
// sight ray toward each of the first three found, against the obstacles. The counter
// "us_per_step" spreads a scan over the 35 physics steps of its 0.7 s timer.
void BM_PerceptionOf100Soldiers(benchmark::State& state) {
    Battlefield field(true);
    const LayerMask obstacles = LayerMask::Only(kObstacleLayer);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int seen = 0;
        for (CharacterMover* s : field.soldiers) {
            const Vec3 eye = s->transform().position() + Vec3(0, 1.6f, 0);
            auto near = Physics::OverlapSphere(eye, 30, LayerMask::Only(kSoldierLayer));
            int rays = 0;
            for (Collider* c : near) {
                // The sphere is centred on the soldier, so its own collider must be skipped. The
                // three rays go to the first others in the order returned; nothing here sorts them
                // by distance.
                if (c == s || rays == 3) continue;
                const Vec3 to = c->transform().position() + Vec3(0, 1.6f, 0) - eye;
                RaycastHit hit;
                // The ray ends at the target, so a box behind it does not count, and a miss means
                // the target is seen. Both ends are 1.6 above ground level, below the box tops at
                // 2, so boxes can block the view.
                seen += !Physics::Raycast(eye, to, glm::length(to), obstacles, false, hit);
                ++rays;
            }
        }
        benchmark::DoNotOptimize(seen);
    }
    // Time per scan × (0.02 / 0.7), in microseconds.
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // For example, 700 µs per scan gives 700 × 0.02 / 0.7 = 20 µs per step.
    state.counters["us_per_step"] = us / static_cast<double>(state.iterations()) * (0.02 / 0.7);
}
BENCHMARK(BM_PerceptionOf100Soldiers)->Unit(benchmark::kMicrosecond);

void BM_StepWithDynamicBodies(benchmark::State& state) {
    Engine engine;
    ProjectSettings::Current() = ProjectSettings();
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Scene& s = engine.scene();
    SceneObject& ground = s.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {200, 1, 200};
    Random::InitState(3);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = s.CreateObject("crate");
        o.transform().SetPosition(
            {Random::Range(-50.f, 50.f), Random::Range(0.5f, 5.f), Random::Range(-50.f, 50.f)});
        o.AddComponent<BoxCollider>();
        o.AddComponent<PhysicsBody>().drag = 0.5f;
    }
    // The crates are not put back between iterations: each frame continues from the last, so the
    // mean depends on how many frames run.
    for (auto _ : state) engine.Frame(0.02f);
}
BENCHMARK(BM_StepWithDynamicBodies)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
