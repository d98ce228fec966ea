// The UI's CPU cost per frame on a busy gameplay screen: layout, pointer routing with
// several fingers, and building the draw list (the GL draw itself is one upload and a few
// calls). Hidden panels are part of the scene to show they cost nothing.
#include <benchmark/benchmark.h>

#include "../missions/counting_allocator.h"

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register_types.h"
#include "platform/ui/touch_button.h"
#include "platform/ui/touch_joystick.h"
#include "platform/ui/touch_look_pad.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

SceneObject& Element(test::TestWorld& w, Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = w.Create("e", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    o.AddComponent<UiImage>();
    return o;
}

// About a gameplay HUD: 12 controls with labels, 40 markers, a score line, and two hidden
// menu panels of `hiddenElements` elements each.
struct Hud {
    test::TestWorld world;
    Hud(int hiddenElements) {
        RegisterUiTypes();
        Input::ResetStatics();
        Input::SetScreenSize({2400, 1080});
        SceneObject& c = world.Create("Canvas");
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>();
        Transform& root = c.transform();
        Element(world, root, {100, 100}, {220, 220}).AddComponent<TouchJoystick>();
        SceneObject& pad = Element(world, root, {640, 0}, {640, 600});
        pad.GetComponent<UiImage>()->color.a = 0;
        pad.AddComponent<TouchLookPad>();
        for (int i = 0; i < 10; ++i) {
            SceneObject& b = Element(
                world, root, {1100.0f - float(i % 3) * 90, 200.0f + float(i / 3) * 90}, {80, 80});
            b.AddComponent<TouchButton>().buttonName = "B" + std::to_string(i);
            SceneObject& l = world.Create("label", &b.transform());
            auto& rt = l.AddComponent<RectTransform>();
            rt.anchorMin = Vec2(0), rt.anchorMax = Vec2(1), rt.sizeDelta = Vec2(0);
            auto& t = l.AddComponent<UiText>();
            t.text = "Fire", t.fontSize = 18, t.alignment = TextAnchor::MiddleCenter;
        }
        for (int i = 0; i < 40; ++i) {
            auto& img =
                *Element(world, root, {float(i) * 30, 650}, {24, 24}).GetComponent<UiImage>();
            img.fillMethod = i % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
            img.fillAmount = 0.6f;
        }
        SceneObject& score = world.Create("score", &root);
        score.AddComponent<RectTransform>().sizeDelta = {600, 40};
        score.AddComponent<UiText>().text = "Coins 12345   Battery 87 %   Kills 23 / 40";
        for (int p = 0; p < 2; ++p) {
            SceneObject& panel = Element(world, root, {0, 0}, {1280, 720});
            for (int i = 0; i < hiddenElements; ++i)
                Element(world, panel.transform(), {float(i % 40) * 30, float(i / 40) * 30},
                        {28, 28});
            panel.SetActive(false);
        }
        world.Frames(1);
    }
};

// allocs_per_build: a steady frame's draw list (twenty radial rings among the markers, as a
// reload ring is) allocates nothing once the list has grown to its size.
void BM_BuildDrawList(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    UiDrawList list;
    UiSystem::BuildDrawList(hud.world.scene(), {2400, 1080}, list);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        UiSystem::BuildDrawList(hud.world.scene(), {2400, 1080}, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    const double builds = double(state.iterations());
    state.counters["allocs_per_build"] = double(bench::AllocationCount() - before) / builds;
    state.counters["vertices"] = double(list.vertices().size());
    state.counters["batches"] = double(list.batches().size());
}
BENCHMARK(BM_BuildDrawList)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThreeFingers(benchmark::State& state) {
    Hud hud(0);
    hud.world.engine().AddSystem(std::make_unique<InputSystem>());
    hud.world.engine().AddSystem(std::make_unique<UiSystem>());
    Input::FeedTouch(0, Input::Phase::Down, {300, 300});
    Input::FeedTouch(1, Input::Phase::Down, {1500, 400});
    Input::FeedTouch(2, Input::Phase::Down, {1900, 400});
    float t = 0;
    for (auto _ : state) {
        t += 1;
        Input::FeedTouch(0, Input::Phase::Move, {300 + std::fmod(t, 50.0f), 300});
        Input::FeedTouch(1, Input::Phase::Move, {1500 + std::fmod(t, 70.0f), 400});
        hud.world.Frames(1);
    }
}
BENCHMARK(BM_FrameWithThreeFingers)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Hud hud(0);
    UiSystem::LayoutScene(hud.world.scene(), {2400, 1080});
    float x = 0;
    for (auto _ : state) {
        x = std::fmod(x + 37, 2400);
        benchmark::DoNotOptimize(UiSystem::HitTest(hud.world.scene(), {x, 500}));
    }
}
BENCHMARK(BM_HitTest);

}  // namespace
}  // namespace tf
