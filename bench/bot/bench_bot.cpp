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
//   BotMissionPlayed/9      the silent night played for real (the world moving, the bot's
//                           input fed back), only the bot's work timed: mean and worst frame,
//                           the frames over 50 µs counted by the dear work they did (over_*:
//                           the mission bound, a search begun, a forecast track remade, a
//                           victim weighed, a share of the cover index, a search's share only)
//   BotStalkSearch          one whole search of the silent night's stalk (once a second)
//   BotStalkSlice           one frame's share of it (the search spread over frames)
//     /index:0 every sight line and step cast through physics; /index:1 looked up in the
//     cover index (SightBlockers), as the bot does
//   BotCoverIndexBuild      the whole cover index of the silent night built (once a mission)
//   BotCoverIndexGrow       one frame's share of that build
//   BotForecastTrack        one patrol's forecast track made again (one a frame)
//
// A frame at 60 Hz runs at most one 50 Hz physics step, so the figure per frame bounds the
// cost per physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "bot/autoplay_bot.h"
#include "bot/bot_perception.h"
#include "bot/patrol_forecast.h"
#include "bot/sight_blockers.h"
#include "bot/stalk_planner.h"
#include "core/preference_keys.h"
#include "platform/input/script_input_feed.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr float kDt = 1.0f / 60;

// This thread's processor time in µs: a worst frame on a shared machine is then the bot's own
// work, not the time another process held the core.
double ThreadMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// Mission N played for real through the bot until the fight (or the stalk) is on.
struct PlayedMission {
    explicit PlayedMission(int mission, int warmUp = 240) {
        Write(pref::kLevelSelected, mission);
        Write(pref::kFirstTime, 1);
        w->Load("Level");
        AutoplayConfig config;
        config.missions = {mission};
        bot = std::make_unique<AutoplayBot>(config, [this](const ScriptEvent& e) {
            if (live) FeedScriptEvent(e);
        });
        for (int f = 0; f < warmUp; ++f) {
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

// The silent night played from its first frame: each iteration one frame of the bot and the
// engine, the bot's share timed (the engine's frame is not).
void BotMissionPlayed(benchmark::State& state) {
    PlayedMission m(static_cast<int>(state.range(0)), 0);
    m.live = true;
    std::vector<double> took;
    took.reserve(static_cast<std::size_t>(state.max_iterations));
    // The frames over 50 µs by what they did of the dear work (the first that applies).
    enum Cause { kBind, kBegin, kRemade, kWeighed, kIndex, kSlice, kOther, kCauses };
    static constexpr const char* kCauseNames[kCauses] = {
        "over_bind",  "over_begin", "over_remade", "over_weighed",
        "over_index", "over_slice", "over_other"};
    long causes[kCauses] = {};
    const TakedownSkill::FrameWork& work = m.bot->planner().takedown().frameWork();
    for (auto _ : state) {
        const double t0 = ThreadMicros();
        m.bot->BeforeFrame(m.w->scene(), kDt);
        took.push_back(ThreadMicros() - t0);
        if (took.back() > 50) {
            const Cause c = m.bot->perception().boundNow() ? kBind
                            : work.searchBegun             ? kBegin
                            : work.trackRemade             ? kRemade
                            : work.victimWeighed           ? kWeighed
                            : work.indexGrown              ? kIndex
                            : work.searchSliced            ? kSlice
                                                           : kOther;
            ++causes[c];
        }
        state.PauseTiming();
        m.w->engine().Frame(kDt);
        state.ResumeTiming();
    }
    if (took.empty()) return;
    double total = 0;
    long over = 0;
    for (double t : took) {
        total += t;
        over += t > 50;
    }
    std::sort(took.begin(), took.end());
    state.counters["mean_us"] = total / static_cast<double>(took.size());
    state.counters["p99_us"] = took[took.size() * 99 / 100];
    state.counters["worst_us"] = took.back();
    state.counters["over_50us"] = static_cast<double>(over);
    for (int c = 0; c < kCauses; ++c)
        state.counters[kCauseNames[c]] = static_cast<double>(causes[c]);
    state.SetLabel(m.bot->planner().activity());
}
BENCHMARK(BotMissionPlayed)
    ->ArgName("mission")
    ->Arg(9)
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

// The cover index of the active world built whole.
void BuildIndex(Scene& scene, SightBlockers& index) {
    index.Begin(scene, TakedownSkill::kSightLayers);
    while (!index.Grow(1 << 20)) {
    }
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
    SightBlockers index;
    explicit StalkScene(benchmark::State& state) {
        if (!victim) state.SkipWithError("no soldier");
        forecast.Reset(world, kDt);
        BuildIndex(m.w->scene(), index);
    }
    void Use(StalkPlanner& planner, benchmark::State& state) {
        if (state.range(0)) planner.SetBlockers(&index);
    }
    void Count(benchmark::State& state) const {
        const SightBlockers::Counts& c = index.counts();
        if (!state.range(0) || c.lines == 0) return;
        state.counters["cast_share"] = static_cast<double>(c.casts) / static_cast<double>(c.lines);
        state.counters["rebuilds"] = static_cast<double>(c.rebuilds);
    }
};

void BotStalkSearch(benchmark::State& state) {
    StalkScene s(state);
    if (!s.victim) return;
    StalkPlanner planner;
    s.Use(planner, state);
    Vec3 way(0);
    float eta = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(planner.Search(s.world, *s.victim, s.forecast, way, eta));
    state.counters["eta"] = eta;
    s.Count(state);
}
BENCHMARK(BotStalkSearch)->ArgName("index")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame's share of the search: searches started again as each finishes, one slice a frame.
void BotStalkSlice(benchmark::State& state) {
    StalkScene s(state);
    if (!s.victim) return;
    StalkPlanner planner;
    s.Use(planner, state);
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
    s.Count(state);
}
BENCHMARK(BotStalkSlice)->ArgName("index")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BotCoverIndexBuild(benchmark::State& state) {
    PlayedMission m(9);
    SightBlockers index;
    for (auto _ : state) BuildIndex(m.w->scene(), index);
    state.counters["shapes"] = static_cast<double>(index.shapes());
}
BENCHMARK(BotCoverIndexBuild)->Unit(benchmark::kMicrosecond);

// A frame's share: the listing (Begin) on one frame, then kBuildBudget shapes a frame.
void BotCoverIndexGrow(benchmark::State& state) {
    PlayedMission m(9);
    SightBlockers index;
    long frames = 0, builds = 0;
    double worst = 0;
    for (auto _ : state) {
        ++frames;
        const double t0 = ThreadMicros();
        if (!index.begun() || index.ready()) {
            index.Begin(m.w->scene(), TakedownSkill::kSightLayers);
            ++builds;
        } else {
            index.Grow(TakedownSkill::kBuildBudget);
        }
        worst = std::max(worst, ThreadMicros() - t0);
    }
    state.counters["worst_us"] = worst;
    state.counters["frames_per_build"] =
        static_cast<double>(frames) / static_cast<double>(std::max(1L, builds));
}
BENCHMARK(BotCoverIndexGrow)->Unit(benchmark::kMicrosecond);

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
