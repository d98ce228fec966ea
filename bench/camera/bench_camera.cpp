// The camera rig and the crosshair HUD: the rig's per-frame look (touch input, smoothing, the
// cover window, a fast look that spreads the crosshair), the crosshair's ease with its four
// bars, and a whole headless engine frame of one physics step with the rig following the
// player and the UI system laying out the HUD canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/register_types.h"
#include "platform/render/camera.h"
#include "platform/render/register_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_types.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "player/crosshair.h"
#include "player/crosshair_manager.h"
#include "player/free_camera_look.h"
#include "player/register_camera_types.h"
#include "player/shake_camera.h"

namespace tf {
namespace {

struct RigScene {
    RigScene() {
        ResetProcessStatics();
        RegisterCoreTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterCameraTypes();
        ProjectSettings::Current() = ProjectSettings();
        SetLogToStderr(false);  // the rig logs "touch" every touch frame; measure the rig
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<UiSystem>());
        Scene& s = engine->scene();

        SceneObject& player = s.CreateObject("Player");
        player.SetTag("Player");
        player.transform().SetRotation(AngleAxis(90, axis::kUp));
        player.AddComponent<PhysicsBody>();

        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& group = s.CreateObject("Crosshair", &canvas.transform());
        group.AddComponent<RectTransform>();
        crosshair = &group.AddComponent<Crosshair>();
        const Vec2 dirs[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        for (Vec2 d : dirs) {
            SceneObject& bar = s.CreateObject("Bar", &group.transform());
            bar.AddComponent<RectTransform>().sizeDelta = {4, 16};
            crosshair->parts.push_back({&bar.AddComponent<UiImage>(), d});
        }
        SceneObject& hud = s.CreateObject("Hud");
        hud.SetActive(false);
        hud.AddComponent<CrosshairManager>().crosshairs.emplace_back(crosshair);
        hud.SetActive(true);

        SceneObject& root = s.CreateObject("Rig");
        root.SetActive(false);
        SceneObject& shoulder = s.CreateObject("Shoulder", &root.transform());
        SceneObject& holder = s.CreateObject("Holder", &shoulder.transform());
        holder.AddComponent<ShakeCamera>();
        s.CreateObject("Main", &holder.transform()).AddComponent<Camera>();
        rig = &root.AddComponent<FreeCameraLook>();
        rig->Mobile = true;
        rig->inCover = true;
        rig->coverDirection = 1;
        rig->coverAngleMin = -30;
        rig->coverAngleMax = 30;
        root.SetActive(true);
        engine->Frame(0.02f);
    }
    std::unique_ptr<Engine> engine;
    FreeCameraLook* rig = nullptr;
    Crosshair* crosshair = nullptr;
};

void BM_RigLook(benchmark::State& state) {
    RigScene r;
    float x = 0.5f;
    for (auto _ : state) {
        x = -x;  // a fast look back and forth: smoothing, window clamp and crosshair wiggle
        VirtualInput::SetAxis("HorizontalPad", x);
        r.rig->OnFrame();
        benchmark::DoNotOptimize(r.rig->lookAngle);
    }
}
BENCHMARK(BM_RigLook);

void BM_CrosshairEase(benchmark::State& state) {
    RigScene r;
    for (auto _ : state) {
        r.crosshair->WiggleCrosshair();
        r.crosshair->OnFrame();
        benchmark::DoNotOptimize(r.crosshair->currentSpread);
    }
}
BENCHMARK(BM_CrosshairEase);

void BM_RigAndHudFrameOneStep(benchmark::State& state) {
    RigScene r;
    float x = 0.5f;
    for (auto _ : state) {
        x = -x;
        VirtualInput::SetAxis("HorizontalPad", x);
        r.engine->Frame(0.02f);
    }
}
BENCHMARK(BM_RigAndHudFrameOneStep);

}  // namespace
}  // namespace tf
