// The player hub's physics step with every sibling present, on a level-sized scene: 2,000
// static boxes around, a floor under the player (so the ground ray hits), the player's capsule
// on its own layer and an animation controller on the animation sibling. Measured: the hub's
// step alone (standing, and while vaulting along its path), and a whole engine frame of one
// physics step with Bullet and the animation pass for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/handle_shooting.h"
#include "combat/register_types.h"
#include "combat/weapon_manager.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_types.h"
#include "player/character_audio_manager.h"
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player/player_movement.h"
#include "player/register_types.h"
#include "player/state_manager.h"
#include "player/time_manager.h"

namespace tf {
namespace {

struct PlayerScene {
    PlayerScene() {
        ResetProcessStatics();
        SetLogToStderr(false);  // the small controller lacks most parameters the driver writes
        RegisterCoreTypes();
        RegisterPhysicsTypes();
        RegisterAnimTypes();
        RegisterCurveTypes();
        RegisterPlayerTypes();
        RegisterCombatTypes();
        ProjectSettings::Current() = ProjectSettings();
        Random::InitState(3);
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<PhysicsSystem>());
        engine->AddSystem(std::make_unique<AnimationSystem>());
        Scene& s = engine->scene();
        for (int i = 0; i < 2000; ++i) {
            SceneObject& o = s.CreateObject("box");
            o.transform().SetPosition(
                {Random::Range(-250.f, 250.f), 1, Random::Range(-250.f, 250.f)});
            o.AddComponent<BoxCollider>().size = {2, 2, 2};
        }
        SceneObject& floor = s.CreateObject("floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 40};

        std::vector<std::string> errors;
        AnimLibrary::Get().AddControllerText("bench_player", R"({
            "parameters": {"CurveSpeed": "float"},
            "layers": [{"name": "Base", "default": "Idle",
                        "states": {"Idle": {}, "Vault": {}, "Climb": {}}}]})",
                                             errors);

        SceneObject& root = s.CreateObject("Player");
        root.SetActive(false);
        root.SetLayer(StateManager::kPlayerLayer);
        auto& capsule = root.AddComponent<CapsuleCollider>();
        capsule.center = {0, 0.9f, 0};
        capsule.height = 1.8f;
        root.AddComponent<TimeManager>();
        hub = &root.AddComponent<StateManager>();
        root.AddComponent<CharacterAudioManager>();
        root.AddComponent<WeaponManager>();
        auto& anim = s.CreateObject("Model", &root.transform()).AddComponent<AnimationController>();
        anim.controller = "bench_player";
        root.AddComponent<HandleAnimations>().anim = &anim;
        root.AddComponent<IKHandler>();
        root.AddComponent<HandleShooting>();
        root.AddComponent<PlayerMovement>();
        SceneObject& path = s.CreateObject("VaultPath", &root.transform());
        path.AddComponent<BezierCurve>().points = {{0, 0, 0}, {0, 1, 1}, {0, 0, 3}};
        hub->vaultCurve = path.GetComponent<BezierCurve>();
        root.SetActive(true);
        engine->Frame(0.02f);  // starts, one step: the world holds every collider
    }
    std::unique_ptr<Engine> engine;
    StateManager* hub = nullptr;
};

void BM_HubStepStanding(benchmark::State& state) {
    PlayerScene p;
    for (auto _ : state) {
        p.hub->crouching = !p.hub->crouching;
        p.hub->OnPhysicsStep();
        benchmark::DoNotOptimize(p.hub->onGround);
    }
}
BENCHMARK(BM_HubStepStanding);

void BM_HubStepVaulting(benchmark::State& state) {
    PlayerScene p;
    Vec3 start = p.hub->transform().position();
    for (auto _ : state) {
        if (!p.hub->vaulting) {
            p.hub->transform().SetPosition(start);
            p.hub->Vault(false);
        }
        p.hub->OnPhysicsStep();
        benchmark::DoNotOptimize(p.hub->percentage);
    }
}
BENCHMARK(BM_HubStepVaulting);

void BM_PlayerFrameOneStep(benchmark::State& state) {
    PlayerScene p;
    for (auto _ : state) p.engine->Frame(0.02f);
}
BENCHMARK(BM_PlayerFrameOneStep);

}  // namespace
}  // namespace tf
