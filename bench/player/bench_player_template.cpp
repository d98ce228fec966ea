// The whole player as content builds it: the "Proving" scene with the Player template (HUD,
// camera rig, the soldier with the hub and every sibling), keyboard input walking it down the
// yard. Measured: one physics step of the player's own components (input mapping, then the
// hub with its six siblings), one frame of the camera rig and the HUD (the rig's look and the
// crosshair's ease, then the HUD's layout and draw list), and a whole engine frame with one physics
// step (Bullet, animation and IK, the UI) for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "player/crosshair.h"
#include "player/crosshair_manager.h"
#include "player/free_camera_look.h"
#include "player/input_handler.h"
#include "player/state_manager.h"
#include "register_all_types.h"

namespace tf {
namespace {

constexpr Vec2 kScreen{1280, 720};
constexpr float kStep = 0.02f;

struct ProvingScene {
    ProvingScene() {
        ResetProcessStatics();
        RegisterAllTypes();
        SetLogToStderr(false);
        PreferenceStore::Install(std::make_unique<PreferenceStore>());
        Random::InitState(1);
        std::vector<std::string> errors;
        ContentLibrary& lib = ContentLibrary::Get();
        lib.LoadProjectSettings(errors);
        Input::LoadBindings(lib.root() + "/input/bindings.json", errors);
        Input::SetScreenSize(kScreen);
        EngineOptions eo;
        eo.fixedDeltaTime = kStep;
        engine = std::make_unique<Engine>(eo);
        engine->AddSystem(std::make_unique<InputSystem>());
        engine->AddSystem(std::make_unique<UiSystem>());
        engine->AddSystem(std::make_unique<PhysicsSystem>());
        engine->AddSystem(std::make_unique<AnimationSystem>());
        engine->AddSystem(std::make_unique<RenderSystem>());  // culling only, no window
        auto scene = SceneManager::BuildFromFile(lib.ScenePath("Proving"), "Proving", errors);
        for (const auto& e : errors) Log(e);
        engine->SetSceneNow(std::move(scene));
        Input::FeedKey("W", true);  // walk down the yard
        for (int i = 0; i < 25; ++i) engine->Frame(kStep);
        input = InputHandler::Instance.get();
        hub = StateManager::Instance.get();
        rig = FreeCameraLook::GetInstance();
    }
    ~ProvingScene() { Input::FeedKey("W", false); }

    std::unique_ptr<Engine> engine;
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
        UiSystem::LayoutScene(s.engine->scene(), kScreen);
        list.Clear();
        UiSystem::BuildDrawList(s.engine->scene(), kScreen, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["ui_vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_CameraRigAndHudFrame);

void BM_ProvingFrameOneStep(benchmark::State& state) {
    ProvingScene s;
    for (auto _ : state) s.engine->Frame(kStep);
}
BENCHMARK(BM_ProvingFrameOneStep);

}  // namespace
}  // namespace tf
