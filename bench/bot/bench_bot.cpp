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
//
// A frame at 60 Hz runs at most one 50 Hz physics step, so the figure per frame bounds the
// cost per physics step.
#include <benchmark/benchmark.h>

#include <memory>

#include "bot/autoplay_bot.h"
#include "core/preference_keys.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/script_input_feed.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_system.h"
#include "register_all_types.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

constexpr float kDt = 1.0f / 60;

void BotDecision(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    auto w = std::make_unique<test::TestWorld>();
    RegisterAllTypes();
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    Write(pref::kLevelSelected, mission);
    Write(pref::kFirstTime, 1);
    std::vector<std::string> errors;
    ContentLibrary& lib = ContentLibrary::Get();
    lib.LoadProjectSettings(errors);
    auto scene = SceneManager::BuildFromFile(lib.ScenePath("Level"), "Level", errors);
    w->engine().AddSystem(std::make_unique<InputSystem>());
    w->engine().AddSystem(std::make_unique<UiSystem>());
    w->engine().AddSystem(std::make_unique<PhysicsSystem>());
    auto& nav = w->engine().AddSystem(std::make_unique<NavSystem>());
    for (int layer : {8, 9, 11, 12, 13, 16}) nav.settings.geometryLayers.value &= ~(1u << layer);
    test::TempDir cache;
    nav.cacheDir = cache.path();
    w->engine().SetSceneNow(std::move(scene));
    Input::SetScreenSize({1280, 720});

    AutoplayConfig config;
    config.missions = {mission};
    bool live = true;
    AutoplayBot bot(config, [&live](const ScriptEvent& e) {
        if (live) FeedScriptEvent(e);
    });
    // Played for real until the fight is on.
    for (int f = 0; f < 240; ++f) {
        bot.BeforeFrame(w->scene(), kDt);
        w->engine().Frame(kDt);
    }
    live = false;
    for (auto _ : state) bot.BeforeFrame(w->scene(), kDt);
    state.counters["enemies"] = bot.perception().world().AliveEnemies();
    state.SetLabel(bot.planner().activity());
}
BENCHMARK(BotDecision)
    ->ArgName("mission")
    ->Arg(1)
    ->Arg(5)
    ->Arg(9)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
