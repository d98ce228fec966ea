// The gameplay HUD: a whole headless frame of the HUD template on a 2400 × 1080 phone with a
// finger on the joystick and one turning the look pad (the game's rules), the HUD's draw list
// (alone, and with a mission's minimap: its allocations per frame are counted), and one
// look-pad rule evaluation (two preference reads).
#include <benchmark/benchmark.h>

#include <memory>

#include "counting_allocator.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_types.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/register_types.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/services/register_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register_types.h"
#include "platform/ui/touch_look_pad.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "player/look_pad_game_rules.h"
#include "player/register_camera_types.h"
#include "player/register_control_types.h"
#include "player/register_types.h"

namespace tf {
namespace {

// Times HUD work on a headless engine that holds one spawned HUD template. HudScene does the
// shared setup and runs one frame, so a benchmark starts from a scene that has been through its
// first update. The touch benchmark feeds positions into the static Input and then runs a whole
// frame, while the draw list benchmarks run no frame inside their loops and rebuild an unchanged
// scene into one reused list. kScreen goes both to Input and to BuildDrawList, so touches and
// drawing share one screen size.
constexpr Vec2 kScreen{2400, 1080};

// The constructor's order matters: process statics are reset before anything is set up, component
// types are registered before the template that uses them is requested, and the preference store
// and screen size are in place before the first frame.
struct HudScene {
    HudScene() {
        ResetProcessStatics();
        RegisterCoreTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterPlayerTypes();
        RegisterCameraTypes();
        RegisterControlTypes();
        RegisterServicesTypes();
        SetLogToStderr(false);
        PreferenceStore::Install(std::make_unique<PreferenceStore>());
        Input::SetScreenSize(kScreen);
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<InputSystem>());
        engine->AddSystem(std::make_unique<UiSystem>());
        engine->AddSystem(std::make_unique<AnimationSystem>());
        std::vector<std::string> errors;
        if (SceneObject* hud = ContentLibrary::Get().Template("Hud", errors))
            engine->scene().Spawn(*hud, Vec3(0), Quat(1, 0, 0, 0));
        engine->Frame(kDt);
    }
    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<Engine> engine;
};

void BM_HudFrameTwoFingers(benchmark::State& state) {
    HudScene s;
    // Joystick centre at (200, 190) canvas units, scale 1.5; the pad covers the right half.
    const Vec2 stick{300, 285}, pad{1800, 540};
    // Both fingers go down and get a frame of their own before the loop, so the moves that follow
    // drag touches that have already begun.
    Input::FeedTouch(0, Input::Phase::Down, stick);
    Input::FeedTouch(1, Input::Phase::Down, pad);
    s.engine->Frame(HudScene::kDt);
    int i = 0;
    for (auto _ : state) {
        // Runs from 0 to 19 and wraps, which keeps the fingers near their starting points however
        // long the benchmark runs. At 19 the joystick finger is offset by (76, 60) and the look
        // finger by (114, -38); the next pass brings both back to the offsets for 0.
        const float w = static_cast<float>(i++ % 20);
        Input::FeedTouch(0, Input::Phase::Move, stick + Vec2(w * 4, 60));
        Input::FeedTouch(1, Input::Phase::Move, pad + Vec2(w * 6, -w * 2));
        s.engine->Frame(HudScene::kDt);
    }
}
BENCHMARK(BM_HudFrameTwoFingers);

void BM_HudDrawList(benchmark::State& state) {
    HudScene s;
    UiDrawList list;
    for (auto _ : state) {
        // Emptied on each pass, so the counters read after the loop describe one build and not the
        // sum of all passes.
        list.Clear();
        UiSystem::BuildDrawList(s.engine->scene(), kScreen, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_HudDrawList);

// The Minimap template on a canvas of its own over the HUD, around a player facing north-east,
// with a mission's markers: 12 soldiers, 3 tanks, a map point in range and one beyond it, and a
// marked officer.
void AddMinimap(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("MiniMapCanvas2D");
    auto& rt = canvas.AddComponent<RectTransform>();
    rt.anchorMin = Vec2(0);
    rt.anchorMax = Vec2(1);
    rt.sizeDelta = Vec2(0);
    canvas.AddComponent<Canvas>().matchWidthOrHeight = 1;
    SceneObject& player = scene.CreateObject("Player");
    player.transform().SetEulerAngles({0, 45, 0});
    std::vector<std::string> errors;
    SceneObject* tmpl = ContentLibrary::Get().Template("Minimap", errors);
    // Without the template the scene keeps the new canvas and player but gets no map and no
    // markers.
    if (!tmpl) return;
    SceneObject& map = scene.Spawn(*tmpl, Vec3(0), Quat(1, 0, 0, 0));
    // The copy is spawned without a parent, so it is moved under the canvas here.
    map.transform().SetParent(&canvas.transform());
    map.GetComponent<MinimapView>()->target = &player.transform();
    auto marker = [&](Vec3 at, const char* icon, float size, float pinned) {
        SceneObject& o = scene.CreateObject("Marker");
        o.transform().SetPosition(at);
        auto& m = o.AddComponent<MinimapMarker>();
        m.icon = icon;
        m.size = size;
        m.offScreenSize = pinned;
    };
    // Three rows of four: x is -9, -3, 3 or 9, and the integer division gives z as 15, 23 or 31.
    // Soldier 5, for example, stands at (-3, 0, 23).
    for (int i = 0; i < 12; ++i)
        marker({float(i % 4) * 6 - 9, 0, 15 + float(i / 4) * 8}, "", 10, 0);
    for (int i = 0; i < 3; ++i) marker({float(i) * 20 - 20, 0, 40}, "tank", 20, 14);
    marker({5, 0, 12}, "objective", 16, 14);
    marker({0, 0, -200}, "objective", 16, 14);
    marker({0, 0, 30}, "star", 22, 16);
}

void BM_HudDrawListWithMinimap(benchmark::State& state) {
    HudScene s;
    AddMinimap(s.engine->scene());
    s.engine->Frame(HudScene::kDt);
    UiDrawList list;
    UiSystem::BuildDrawList(s.engine->scene(), kScreen, list);  // the list's buffers grown
    // Read after the warm-up build, so the growth of the list's buffers is left out of the figure.
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        list.Clear();
        UiSystem::BuildDrawList(s.engine->scene(), kScreen, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // An average over all passes; the lower bound of 1 keeps the division defined if no iteration
    // ran.
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before) /
                               static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_HudDrawListWithMinimap);

void BM_LookPadRuleAiming(benchmark::State& state) {
    HudScene s;
    Transform* t = s.engine->scene().Find("Hud")->transform().Find("Touchpad");
    const TouchLookPad& pad = *t->object().GetComponent<TouchLookPad>();
    TouchLookPad::aiming = true;
    float px = 1;
    for (auto _ : state) {
        // The last argument changes on every pass, so the rule is not timed on one constant input.
        benchmark::DoNotOptimize(LookPadGameRules::OnDrag(pad, 0, px));
        px += 0.5f;
    }
}
BENCHMARK(BM_LookPadRuleAiming);

}  // namespace
}  // namespace tf

// Defines main() for the program, which runs the benchmarks registered by the BENCHMARK lines
// linked into it. A program can hold just one of these.
BENCHMARK_MAIN();
