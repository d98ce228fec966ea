// The autoplay bot's decisions per frame, in the gameplay scene: mission N loaded as the
// bootstrap starts it, the bot playing it for a few seconds through the real input (the
// briefing closed, the fight on), then the world held still while only the bot's work is
// timed: reading the state (enemies, sight lines, the player, objectives), the mission
// planner and its skills (aim, move with its path queries, shoot, cover, rockets,
// takedowns), and writing the input (into a sink that drops it, so nothing changes).
//
//   BotDecision/mission:1   the outpost fight, eight soldiers
//   BotDecision/mission:5   the mounted gun over the field
//   BotDecision/mission:9   the silent night's stalking (cones and sight lines)
//   BotDecision/mission:10  the finale: tanks, rockets, the garrison
//   BotStalkSearch          one whole search of the silent night's stalk (once a second)
//   BotStalkSlice           one frame's share of it (the search spread over frames)
//   BotForecastTrack        one patrol's forecast track made again (one a frame)
//
// A frame at 60 Hz runs at most one 50 Hz physics step, so the figure per frame bounds the
// cost per physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bot/autoplay_bot.h"
#include "bot/bot_perception.h"
#include "bot/patrol_forecast.h"
#include "bot/stalk_planner.h"
#include "core/preference_keys.h"
#include "platform/input/script_input_feed.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr float kDt = 1.0f / 60;

// Mission N played for real through the bot until the fight (or the stalk) is on.
struct PlayedMission {
    explicit PlayedMission(int mission) {
        Write(pref::kLevelSelected, mission);
        Write(pref::kFirstTime, 1);
        w->Load("Level");
        AutoplayConfig config;
        config.missions = {mission};
        bot = std::make_unique<AutoplayBot>(config, [this](const ScriptEvent& e) {
            if (live) FeedScriptEvent(e);
        });
        for (int f = 0; f < 240; ++f) {
            bot->BeforeFrame(w->scene(), kDt);
            w->engine().Frame(kDt);
        }
        live = false;
    }
    // Measured with the built-in bindings (the shipped file is not read).
    std::unique_ptr<test::PlayedWorld> w = std::make_unique<test::PlayedWorld>(
        test::PlayedWorldOptions{.systems = test::kInputSystem | test::kUiSystem |
                                            test::kPhysicsSystem | test::kGameNavSystem,
                                 .bindings = false});
    bool live = true;
    std::unique_ptr<AutoplayBot> bot;
};

void BotDecision(benchmark::State& state) {
    PlayedMission m(static_cast<int>(state.range(0)));
    // The dearest frame too: the budget holds per physics step, not on average.
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        m.bot->BeforeFrame(m.w->scene(), kDt);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - t0;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_us"] = worst;
    state.counters["enemies"] = m.bot->perception().world().AliveEnemies();
    state.SetLabel(m.bot->planner().activity());
}

// One search of the silent night's stalk (made once a second, on one frame): the way to the
// nearest soldier's back through the next seconds.
const BotEnemy* NearestSoldier(const BotWorld& world) {
    const BotEnemy* victim = nullptr;
    for (const BotEnemy& e : world.enemies)
        if (e.alive && (!victim || e.distance < victim->distance)) victim = &e;
    return victim;
}

// The silent night a few seconds in, the nearest soldier as the victim, his comrades forecast.
struct StalkScene {
    PlayedMission m{9};
    const BotWorld& world = m.bot->perception().world();
    const BotEnemy* victim = NearestSoldier(world);
    PatrolForecast forecast;
    explicit StalkScene(benchmark::State& state) {
        if (!victim) state.SkipWithError("no soldier");
        forecast.Reset(world, kDt);
    }
};

void BotStalkSearch(benchmark::State& state) {
    StalkScene s(state);
    if (!s.victim) return;
    StalkPlanner planner;
    Vec3 way(0);
    float eta = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(planner.Search(s.world, *s.victim, s.forecast, way, eta));
    state.counters["eta"] = eta;
}
BENCHMARK(BotStalkSearch)->Unit(benchmark::kMicrosecond);

// A frame's share of the search: searches started again as each finishes, one slice a frame.
void BotStalkSlice(benchmark::State& state) {
    StalkScene s(state);
    if (!s.victim) return;
    StalkPlanner planner;
    long slices = 0, searches = 0;
    for (auto _ : state) {
        if (!planner.busy()) {
            planner.Begin(s.world, *s.victim, s.forecast, s.world.playerPosition, 0);
            ++searches;
        }
        benchmark::DoNotOptimize(planner.Continue(TakedownSkill::kSearchBudget));
        ++slices;
    }
    state.counters["slices_per_search"] =
        static_cast<double>(slices) / static_cast<double>(std::max(1L, searches));
}
BENCHMARK(BotStalkSlice)->Unit(benchmark::kMicrosecond);

void BotForecastTrack(benchmark::State& state) {
    PlayedMission m(9);
    const BotWorld& world = m.bot->perception().world();
    const BotEnemy* patrol = nullptr;
    for (const BotEnemy& e : world.enemies)
        if (e.alive && e.patrolling) patrol = &e;
    if (!patrol) {
        state.SkipWithError("no patrol");
        return;
    }
    std::vector<TakedownSkill::Pose> track(PatrolForecast::kPoses);
    for (auto _ : state) {
        PatrolForecast::Simulate(*patrol, kDt, track.data());
        benchmark::DoNotOptimize(track.data());
    }
}
BENCHMARK(BotForecastTrack)->Unit(benchmark::kMicrosecond);

BENCHMARK(BotDecision)
    ->ArgName("mission")
    ->Arg(1)
    ->Arg(5)
    ->Arg(9)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
