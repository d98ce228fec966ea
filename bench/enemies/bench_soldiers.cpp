// Soldiers at scale. One engine frame of one physics step (physics, the navigation crowd and
// every soldier's hooks; then with animation; then with the renderer's culling too) with N
// soldiers mid-fight around the player: all alerted,
// the ones that see the player standing and shooting, the others chasing it through the crowd,
// every one scanning on its timer, while the player circles. The figure that matters is the
// 99th percentile of the frame ("p99_us"); "mean_us" for scale. Then the whole "Skirmish"
// scene played headless on one core with the player walking in, aiming and firing, as a
// real-time factor (simulated seconds per wall-clock second). The same fight with tanks from
// their template joining in: half close enough for the machine gun, half shelling from range,
// all turning after the circling player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "enemies/field_of_view.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/tank_field_of_view.h"
#include "platform/content/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/nav/nav_crowd_controller.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr float kStep = 0.02f;
using Clock = std::chrono::steady_clock;

// What runs in a frame besides the soldiers' own hooks.
enum Systems { kPhysicsAndCrowd = 0, kWithAnimation = 1, kWithAnimationAndCulling = 2 };

std::unique_ptr<test::PlayedWorld> MakeWorld(int systems) {
    unsigned s = test::kInputSystem | test::kUiSystem | test::kPhysicsSystem | test::kNavSystem;
    if (systems >= kWithAnimation) s |= test::kAnimationSystem;
    // Culling only, no window.
    if (systems >= kWithAnimationAndCulling) s |= test::kRenderSystem;
    return std::make_unique<test::PlayedWorld>(test::PlayedWorldOptions{.systems = s});
}

// A flat yard with a few walls, a bare player (capsule and health) and `n` soldiers from the
// template on rings around it, facing it.
std::string FightScene(int n, int tanks) {
    std::ostringstream s;
    s << R"({"objects": [
      {"name": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [400, 1, 400]}]},
      {"name": "Player", "tag": "Player", "layer": 8, "components": [
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
        {"type": "PlayerHealth", "HealthBar": "Bar:Image"}],
       "children": [{"name": "Model", "position": [0, 1.5, 0]}, {"name": "Bar", "components": [{"type": "Image"}]}]})";
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785f * i;
        s << R"(, {"name": "Wall", "position": [)" << 14 * std::sin(a) << ", 1, "
          << 14 * std::cos(a) << R"(], "rotation": [0, )" << 45 * i
          << R"(, 0], "components": [{"type": "BoxCollider", "size": [6, 2, 0.5]}]})";
    }
    // The rings widen with the count so the soldiers stand as densely at 200 as at 40: each
    // one's sight radius holds about as many comrades, and the figure measures the cost per
    // soldier rather than a crowd packed ever tighter.
    const float spread = std::sqrt(static_cast<float>(n) / 40.0f);
    for (int i = 0; i < n; ++i) {
        const float ring = (18.0f + 6.0f * static_cast<float>(i % 5)) * spread;
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float x = ring * std::sin(a), z = ring * std::cos(a);
        s << R"(, {"template": "Soldier", "name": "Soldier )" << i << R"(", "position": [)" << x
          << ", 0, " << z << R"(], "rotation": [0, )" << (a * 57.29578f + 180) << R"(, 0]})";
    }
    for (int i = 0; i < tanks; ++i) {
        const float ring = i % 2 ? 34.0f : 10.0f;  // the shell beyond 15, the machine gun within
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(tanks);
        s << R"(, {"template": "Tank", "name": "Tank )" << i << R"(", "position": [)"
          << ring * std::sin(a) << ", 0, " << ring * std::cos(a) << R"(], "rotation": [0, )"
          << (a * 57.29578f + 180) << R"(, 0]})";
    }
    s << "]}";
    return s.str();
}

struct Fight {
    Fight(int n, int systems, int tanks = 0) : world(MakeWorld(systems)), engine(&world->engine()) {
        std::vector<std::string> errors;
        const std::string path =
            (std::filesystem::temp_directory_path() / "tenfold-bench-fight.json").string();
        {
            std::ofstream out(path);
            out << FightScene(n, tanks);
        }
        auto scene = SceneManager::BuildFromFile(path, "fight", errors);
        std::filesystem::remove(path);
        for (const auto& e : errors) Log(e);
        engine->SetSceneNow(std::move(scene));
        engine->Frame(kStep);
        player = engine->scene().Find("Player");
        // Mid-fight: everyone knows about the player and is running for it.
        for (FieldOfView* f : engine->scene().FindComponents<FieldOfView>()) {
            f->EnemySeesThePlayerStatic = true;
            f->GoTowardsPlayer = false;
            f->HowManyBulletsDamagePlayer = 1 << 30;  // the player must outlive the benchmark
            if (auto* p = f->GetComponent<PathFollow>()) p->SetEnabled(false);
            if (auto* fl = f->GetComponent<PathFindingFollower>()) {
                fl->SetEnabled(true);
                fl->canMove = true;
            }
        }
        for (TankFieldOfView* t : engine->scene().FindComponents<TankFieldOfView>()) {
            t->EnemySeesThePlayerStatic = true;
            t->GoTowardsPlayer = false;
            t->HowManyShellDamagePlayer = t->HowManyBulletsDamagePlayer = 1 << 30;
        }
        for (int i = 0; i < 100; ++i) Step();  // settle into the fight
    }
    // After a while of chasing the soldiers stand closer and each one's sight takes in more
    // comrades.
    void Play(int steps) {
        for (int i = 0; i < steps; ++i) Step();
    }
    void Step() {
        const float t = static_cast<float>(frame++) * kStep;
        if (player)
            player->transform().SetPosition(
                Vec3(3 * std::sin(0.3f * t), 0, 3 * std::cos(0.3f * t)));
        engine->Frame(kStep);
    }
    std::unique_ptr<test::PlayedWorld> world;
    Engine* engine;
    SceneObject* player = nullptr;
    int frame = 0;
};

void BM_SoldiersFightStep(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
    std::vector<double> us;
    us.reserve(1 << 16);
    std::uint64_t allocations = 0;
    // What each kind of soldier costs the step: per step, how many of each kind there are
    // ("n_"), and how many of them were moved ("mv_") or turned ("tn_"): a moved or turned
    // soldier has its skeleton marked moved and its five colliders synced to Bullet. The
    // kinds: standing to shoot, waiting its turn behind comrades, retrying after a wait, free.
    // Counted outside the timed step.
    std::vector<FieldOfView*> soldiers = fight.engine->scene().FindComponents<FieldOfView>();
    std::vector<Vec3> pos(soldiers.size());
    std::vector<Quat> rot(soldiers.size());
    std::vector<PathFindingFollower*> followers(soldiers.size());
    std::vector<NavCrowdController*> crowds(soldiers.size());
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        followers[i] = soldiers[i]->GetComponent<PathFindingFollower>();
        crowds[i] = soldiers[i]->GetComponent<NavCrowdController>();
    }
    enum Kind { kShoot, kWait, kRetry, kFree, kKinds };
    double count[kKinds] = {}, moved[kKinds] = {}, turned[kKinds] = {};
    for (auto _ : state) {
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            pos[i] = soldiers[i]->transform().position();
            rot[i] = soldiers[i]->transform().rotation();
        }
        const std::uint64_t a0 = bench::AllocationCount();
        const auto t0 = Clock::now();
        fight.Step();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        allocations += bench::AllocationCount() - a0;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const PathFindingFollower* follower = followers[i];
            const NavCrowdController* crowd = crowds[i];
            const Kind k = !follower || !follower->canMove ? kShoot
                           : !crowd || !crowd->blocked()   ? kFree
                           : crowd->standing()             ? kWait
                                                           : kRetry;
            count[k] += 1;
            moved[k] += soldiers[i]->transform().position() != pos[i];
            turned[k] += soldiers[i]->transform().rotation() != rot[i];
        }
    }
    const char* kinds[kKinds] = {"shoot", "wait", "retry", "free"};
    const double steps = static_cast<double>(us.size());
    for (int k = 0; k < kKinds; ++k) {
        state.counters[std::string("n_") + kinds[k]] = count[k] / steps;
        state.counters[std::string("mv_") + kinds[k]] = moved[k] / steps;
        state.counters[std::string("tn_") + kinds[k]] = turned[k] / steps;
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    state.counters["p99_us"] =
        us[static_cast<std::size_t>(0.99 * static_cast<double>(us.size() - 1))];
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["mean_us"] = sum / static_cast<double>(us.size());
    int shooting = 0, chasing = 0, blocked = 0;
    for (FieldOfView* f : fight.engine->scene().FindComponents<FieldOfView>()) {
        auto* fl = f->GetComponent<PathFindingFollower>();
        shooting += fl && !fl->canMove;
        chasing += fl && fl->canMove;
        auto* crowd = f->GetComponent<NavCrowdController>();
        blocked += crowd && crowd->blocked();  // held back by others: waiting its turn
    }
    int tankHits = 0;  // the tanks' hits on the player: they engage rather than idle
    for (TankFieldOfView* t : fight.engine->scene().FindComponents<TankFieldOfView>())
        tankHits += t->BulletHitCounter;
    if (state.range(2) > 0) state.counters["tank_hits"] = tankHits;
    state.counters["standing"] = shooting;
    state.counters["chasing"] = chasing;
    state.counters["blocked"] = blocked;
}
// Args: soldiers, Systems, tanks.
BENCHMARK(BM_SoldiersFightStep)
    ->ArgsProduct({{40, 200}, {kPhysicsAndCrowd, kWithAnimation, kWithAnimationAndCulling}, {0}})
    ->Args({40, kPhysicsAndCrowd, 6})
    ->Args({40, kWithAnimationAndCulling, 6})
    ->Iterations(3000);

// Each timed iteration runs `each` on every soldier of the fight back to back; the mean time
// of one call, in microseconds.
template <class Each>
double PerSoldierUs(benchmark::State& state, const std::vector<FieldOfView*>& soldiers, Each each) {
    const auto t0 = Clock::now();
    for (auto _ : state)
        for (FieldOfView* f : soldiers) each(*f);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
           static_cast<double>(state.iterations() * soldiers.size());
}

// The spike frame's own work: every soldier of the fight scanning once, back to back, as they
// do together on the frame their timers share, once the fight has gone on for 30 s (the state
// in which the step benchmark spends most of its frames). "per_scan_us" is one soldier's scan.
void BM_SoldiersScanTogether(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), kPhysicsAndCrowd);
    fight.Play(1400);
    state.counters["per_scan_us"] =
        PerSoldierUs(state, fight.engine->scene().FindComponents<FieldOfView>(),
                     [](FieldOfView& f) { f.FindVisibleTargets(); });
}
BENCHMARK(BM_SoldiersScanTogether)->Arg(40)->Arg(200)->Iterations(200);

// The frame half a second after it: every soldier that saw the player fires its rifle shot,
// back to back (each a ray without end through the pack). "per_shot_us" is one shot.
void BM_SoldiersShootTogether(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), kPhysicsAndCrowd);
    fight.Play(1400);
    state.counters["per_shot_us"] =
        PerSoldierUs(state, fight.engine->scene().FindComponents<FieldOfView>(),
                     [](FieldOfView& f) { f.EnemyRealeaseArrow(); });
}
BENCHMARK(BM_SoldiersShootTogether)->Arg(40)->Arg(200)->Iterations(200);

// The other shared frame: every chasing soldier's follower re-planning its path at once, as
// they do every repathRate when they started together. "per_search_us" is one search.
void BM_SoldiersSearchTogether(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)), kPhysicsAndCrowd);
    fight.Play(1400);
    std::vector<PathFindingFollower*> followers =
        fight.engine->scene().FindComponents<PathFindingFollower>();
    const auto t0 = Clock::now();
    for (auto _ : state)
        for (PathFindingFollower* f : followers) f->SearchPath();
    state.counters["per_search_us"] =
        std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
        static_cast<double>(state.iterations() * followers.size());
}
BENCHMARK(BM_SoldiersSearchTogether)->Arg(40)->Arg(200)->Iterations(200);

void BM_SkirmishRealTimeFactor(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = MakeWorld(kWithAnimationAndCulling);
        world->Load("Skirmish");
        Engine* engine = &world->engine();
        state.ResumeTiming();
        const int frames = 1500;  // 30 s
        const auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) {
            if (i == 10) Input::FeedKey("W", true);
            if (i == 60) Input::FeedKey("W", false);
            if (i == 70) Input::FeedMouseButton(1, true);
            if (i == 80) Input::FeedMouseButton(0, true);
            engine->Frame(kStep);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["real_time_factor"] = frames * kStep / wall;
        Input::FeedMouseButton(0, false);
        Input::FeedMouseButton(1, false);
    }
}
BENCHMARK(BM_SkirmishRealTimeFactor)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf
