// Combat figures. The proving ground built from content with the machine gun in hand, aimed
// and firing automatically into the range: one whole engine frame of one physics step with the
// gun firing and its shells alive (Bullet with the shells, animation and IK, the HUD counter,
// culling). And the one query every blast and noise goes through, over 100 registered targets:
// the rocket's pass (unalerted within 50 hear it, soldiers within 30 die).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/bullet_casing_destroyer.h"
#include "combat/combat_target.h"
#include "combat/handle_shooting.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "player/state_manager.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr float kStep = 0.02f;

void BM_FiringFrameOneStep(benchmark::State& state) {
    test::PlayedWorld world({.systems = test::kPlayerSystems | test::kRenderSystem});
    world.Load("Proving");
    Engine& engine = world.engine();
    Input::FeedMouseButton(1, true);  // aim
    for (int i = 0; i < 40; ++i) engine.Frame(kStep);
    const bool firing = state.range(0) != 0;
    Input::FeedMouseButton(0, firing);  // and hold fire: the machine gun, every 0.085 s
    for (int i = 0; i < 150; ++i) engine.Frame(kStep);  // 3 s: shells keep appearing and going
    HandleShooting* shooting = HandleShooting::Instance.get();
    if (!shooting || !StateManager::Instance) {
        state.SkipWithError("the proving ground has no armed player");
        return;
    }
    int shots = 0;
    for (auto _ : state) {
        if (firing && shooting->curBullets < 10)
            shooting->curBullets = 100;  // never reload while measured
        const int before = shooting->curBullets;
        engine.Frame(kStep);
        shots += before - shooting->curBullets;
    }
    state.counters["shells_alive"] =
        static_cast<double>(engine.scene().FindComponents<BulletCasing_Destroyer>().size());
    state.counters["shots_per_frame"] =
        benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
    Input::FeedMouseButton(0, false);
    Input::FeedMouseButton(1, false);
}
// Arg 1: firing; arg 0: aiming without firing, for comparison.
BENCHMARK(BM_FiringFrameOneStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A target that counts what reaches it and stays in play.
class CountingTarget final : public CombatTarget {
public:
    explicit CountingTarget(SceneObject& o) : obj_(&o) {}
    SceneObject* CombatRoot() const override { return obj_; }
    Vec3 CombatPosition() const override { return at; }
    ShotImpact OnShotHit(const ShotHit&) override { return ShotImpact::Blood; }
    void OnBlast(const Blast&) override { ++blasts; }
    void OnNoise(const Noise&) override { ++noises; }
    Vec3 at{0};
    int blasts = 0, noises = 0;

private:
    SceneObject* obj_;
};

void BM_BlastQuery(benchmark::State& state) {
    ResetProcessStatics();
    Scene scene("targets");
    std::vector<std::unique_ptr<CountingTarget>> targets;
    const int n = static_cast<int>(state.range(0));
    Random::InitState(7);
    for (int i = 0; i < n; ++i) {
        auto t = std::make_unique<CountingTarget>(scene.CreateObject("Target"));
        // Spread over a 200 x 200 mission area: some inside 30, more inside 50.
        t->at = Vec3(Random::Range(-100.0f, 100.0f), 0, Random::Range(-100.0f, 100.0f));
        CombatTargets::Register(*t);
        targets.push_back(std::move(t));
    }
    Blast blast{BlastKind::Rocket, Vec3(0), 30, nullptr, nullptr};
    Noise noise{NoiseKind::Blast, Vec3(0), 50, nullptr};
    std::size_t reached = 0;
    for (auto _ : state) {
        reached += CombatTargets::NoiseAt(noise);
        reached += CombatTargets::BlastAt(blast);
    }
    benchmark::DoNotOptimize(reached);
    state.counters["targets"] = n;
    state.counters["reached_per_blast"] =
        benchmark::Counter(static_cast<double>(reached), benchmark::Counter::kAvgIterations);
    for (auto& t : targets) CombatTargets::Unregister(*t);
}
BENCHMARK(BM_BlastQuery)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace tf
