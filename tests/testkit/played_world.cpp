/*
 * Builds a playable world around one Engine and tears it down again. The constructor first resets
 * and refills process-wide state (types, settings, bindings, preferences, random seed), then
 * creates the engine, adds its systems and loads the scene last, so each stage finds the earlier
 * ones ready. Problems from set-up, scenes and templates gather in one list instead of stopping
 * the run. Because that state is shared by the process, a second world alive at the same time
 * would replace the first one's.
 */
#include "testkit/played_world.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/anim/animation_system.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_system.h"
#include "platform/services/app_services.h"
#include "platform/services/services_system.h"
#include "platform/ui/ui_system.h"
#include "register_all_types.h"
#include "run_game.h"

namespace tf::test {

PlayedWorld::PlayedWorld(PlayedWorldOptions options) : options_(std::move(options)) {
    // Registered first, so the reset reaches every module's statics, whatever ran before in
    // this process.
    RegisterAllTypes();
    // Must precede the loading below, which fills process-wide state again.
    ResetProcessStatics();
    SetLogToStderr(false);

    const bool game = options_.gameSystems.has_value();
    // A folder is made only when the caller gave none and something will write to it: the game's
    // own frame, saved preferences or the cached navigation meshes.
    if (options_.dataDir.empty() &&
        (game || options_.savedData || (options_.systems & kGameNavSystem))) {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "tenfold-played-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards `tmpl` holds the real path. Only a
        // folder made here is marked as owned; one passed in by the caller is never deleted.
        if (mkdtemp(tmpl.data())) {
            options_.dataDir = tmpl;
            ownFolder_ = true;
        } else {
            problems_.push_back(tmpl + ": no temporary data folder could be made");
        }
    }
    const std::string& data = options_.dataDir;
    folders_ = {data, data, data + "/cache"};

    ContentLibrary& lib = ContentLibrary::Get();
    lib.LoadProjectSettings(problems_);
    if (options_.bindings) Input::LoadBindings(lib.root() + "/input/bindings.json", problems_);
    // As the game does: a run writes its share sheet's files nowhere outside its folder.
    if (game) AppServices::SetCacheFolder(folders_.cache);
    PreferenceStore::Install(options_.savedData ? PreferenceStore::Open(data)
                                                : std::make_unique<PreferenceStore>());
    // Seeded before any system or scene exists, so random draws made while loading also follow
    // from the seed.
    Random::InitState(options_.seed);

    EngineOptions eo;
    // Read from the project settings, which therefore have to be loaded by now.
    eo.fixedDeltaTime = ProjectSettings::Current().fixedDeltaTime;
    engine_ = std::make_unique<Engine>(eo);
    if (game) {
        // The scene loader goes in ahead of the game's own systems; `options_.systems` adds
        // nothing on this path.
        engine_->AddSystem(std::make_unique<SceneLoadSystem>());
        InstallSystems(*engine_, *options_.gameSystems, folders_);
    } else {
        AddSystems(options_.systems);
    }
    // A failed load does not throw; the reason is left in problems_.
    if (!options_.scene.empty()) Load(options_.scene);
}

PlayedWorld::~PlayedWorld() {
    // The engine goes first, while the preference store and data folder it may use still exist. As
    // a member it would otherwise outlive this body.
    engine_.reset();
    PreferenceStore::Install(nullptr);
    if (ownFolder_) {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(options_.dataDir, ec);
    }
}

// The order of these tests fixes the order of the systems, whatever order the caller combined the
// flags in.
void PlayedWorld::AddSystems(unsigned systems) {
    if (systems & kInputSystem) engine_->AddSystem(std::make_unique<InputSystem>());
    if (systems & kUiSystem) engine_->AddSystem(std::make_unique<UiSystem>());
    if (systems & kPhysicsSystem) engine_->AddSystem(std::make_unique<PhysicsSystem>());
    if (systems & kNavSystem) engine_->AddSystem(std::make_unique<NavSystem>());
    if (systems & kGameNavSystem)
        SetUpNavigation(engine_->AddSystem(std::make_unique<NavSystem>()), folders_);
    if (systems & kAnimationSystem) engine_->AddSystem(std::make_unique<AnimationSystem>());
    if (systems & kRenderSystem) engine_->AddSystem(std::make_unique<RenderSystem>());
    if (systems & kServicesSystem) engine_->AddSystem(std::make_unique<ServicesSystem>());
}

std::unique_ptr<Scene> PlayedWorld::Build(const std::string& name) {
    return SceneManager::BuildFromFile(ContentLibrary::Get().ScenePath(name), name, problems_);
}

bool PlayedWorld::Load(const std::string& name) {
    auto scene = Build(name);
    // On failure the current scene stays in place.
    if (!scene) return false;
    engine_->SetSceneNow(std::move(scene));
    return true;
}

SceneObject* PlayedWorld::Spawn(const std::string& templateName, const Vec3& position) {
    SceneObject* original = ContentLibrary::Get().Template(templateName, problems_);
    if (!original) {
        problems_.push_back("no template '" + templateName + "'");
        return nullptr;
    }
    return &scene().Spawn(*original, position, Quat(1, 0, 0, 0));
}

void PlayedWorld::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void PlayedWorld::Seconds(float seconds, float dt) {
    // Rounds up to whole frames: 0.5 s at 0.2 s is 2.5, so 3 frames. The small subtraction keeps a
    // quotient that rounding put just above a whole number, such as 60.00001, from costing an
    // extra frame.
    Frames(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

}  // namespace tf::test
