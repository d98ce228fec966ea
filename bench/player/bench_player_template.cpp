// The whole player as content builds it: the "Proving" scene with the Player template (HUD,
// camera rig, the soldier with the hub and every sibling), keyboard input walking it down the
// yard. Measured: one physics step of the player's own components (input mapping, then the
// hub with its six siblings), one frame of the camera rig and the HUD (the rig's look and the
// crosshair's ease, then the HUD's layout and draw list), and a whole engine frame with one physics
// step (Bullet, animation and IK, the UI) for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "player/crosshair.h"
#include "player/crosshair_manager.h"
#include "player/free_camera_look.h"
#include "player/input_handler.h"
#include "player/state_manager.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr Vec2 kScreen{1280, 720};
constexpr float kStep = 0.02f;

struct ProvingScene {
    ProvingScene() {
        Input::FeedKey("W", true);  // walk down the yard
        world.Frames(25, kStep);
        input = InputHandler::Instance.get();
        hub = StateManager::Instance.get();
        rig = FreeCameraLook::GetInstance();
    }
    ~ProvingScene() { Input::FeedKey("W", false); }

    test::PlayedWorld world{
        {.systems = test::kPlayerSystems | test::kRenderSystem, .scene = "Proving"}};
    InputHandler* input = nullptr;
    StateManager* hub = nullptr;
    FreeCameraLook* rig = nullptr;
};

void BM_PlayerPhysicsStepAllComponents(benchmark::State& state) {
    ProvingScene s;
    if (!s.input || !s.hub) {
        state.SkipWithError("the proving ground has no player");
        return;
    }
    for (auto _ : state) {
        s.input->OnPhysicsStep();
        s.hub->OnPhysicsStep();
        benchmark::DoNotOptimize(s.hub->lookHitPosition);
    }
}
BENCHMARK(BM_PlayerPhysicsStepAllComponents);

void BM_CameraRigAndHudFrame(benchmark::State& state) {
    ProvingScene s;
    CrosshairManager* crosshairs = CrosshairManager::GetInstance();
    if (!s.rig || !crosshairs || !crosshairs->activeCrosshair) {
        state.SkipWithError("the proving ground has no camera rig or crosshair");
        return;
    }
    Crosshair* crosshair = crosshairs->activeCrosshair.get();
    UiDrawList list;
    int i = 0;
    for (auto _ : state) {
        Input::FeedMouseMove(Vec2(static_cast<float>(i++ % 7) - 3, 1));
        s.rig->OnFrame();
        crosshair->OnFrame();
        UiSystem::LayoutScene(s.world.scene(), kScreen);
        list.Clear();
        UiSystem::BuildDrawList(s.world.scene(), kScreen, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["ui_vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_CameraRigAndHudFrame);

void BM_ProvingFrameOneStep(benchmark::State& state) {
    ProvingScene s;
    for (auto _ : state) s.world.engine().Frame(kStep);
}
BENCHMARK(BM_ProvingFrameOneStep);

}  // namespace
}  // namespace tf
