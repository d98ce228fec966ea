#pragma once
// A scene played as the game plays it, for tests and benchmarks alike (no test framework in
// here): every component type registered and the process state reset, the log kept off
// stderr, a fresh preference store, the random generator seeded, the project settings and
// the shipped input bindings loaded, an engine with the systems asked for, and then the scene
// loaded from content. Set-up problems are collected, not reported: a test fails on them, a
// benchmark may skip. docs/architecture.md has the whole story.
//
//   PlayedWorld w({.systems = kPlayerSystems | kNavSystem});
//   Write(pref::kLevelSelected, 3);  // what the menus would have stored, before the scene
//   w.Load("Level");                 // the gameplay scene: the bootstrap starts mission 3
//   w.Frames(60);
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_folders.h"
#include "app_options.h"
#include "platform/core/engine.h"

namespace tf::test {

// Engine systems of a played world. However they are combined, they are added in the order
// of the game's frame.
enum PlayedSystem : unsigned {
    kInputSystem = 1u << 0,
    kUiSystem = 1u << 1,
    kPhysicsSystem = 1u << 2,
    // The bare navigation system: every collider is ground, nothing is cached.
    kNavSystem = 1u << 3,
    // Navigation as the game sets it up (characters, bodies, pickups and projectiles are not
    // ground), its baked meshes cached in the world's data folder.
    kGameNavSystem = 1u << 4,
    kAnimationSystem = 1u << 5,
    kRenderSystem = 1u << 6,  // culling only; no window
    kServicesSystem = 1u << 7,
};
// The player's own frame: input, the HUD, physics, animation and IK.
inline constexpr unsigned kPlayerSystems =
    kInputSystem | kUiSystem | kPhysicsSystem | kAnimationSystem;

struct PlayedWorldOptions {
    unsigned systems = kPlayerSystems;
    // Instead of `systems`: the game's own frame (the scene loader, then InstallSystems with
    // these options: a headless run, or a screenshot run with the HUD drawn).
    std::optional<AppOptions> gameSystems{};
    std::uint64_t seed = 1;
    // Where the caches (and, with `savedData`, the preference store) live. Empty: a fresh
    // temporary folder when the world needs one, removed with the world.
    std::string dataDir{};
    // Open the preference store in `dataDir` as the game does; otherwise a fresh one in memory.
    bool savedData = false;
    // The shipped bindings (content/input/bindings.json); otherwise the built-in defaults.
    bool bindings = true;
    // A scene of content/scenes to load at once (see Load); empty: the engine's empty scene.
    std::string scene{};
};

class PlayedWorld {
public:
    explicit PlayedWorld(PlayedWorldOptions options = {});
    ~PlayedWorld();
    PlayedWorld(const PlayedWorld&) = delete;
    PlayedWorld& operator=(const PlayedWorld&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    // Builds content/scenes/NAME.json (on the build list or not) and makes it the scene, which
    // wakes it. False, with the reason among problems(), when the file cannot be read; a scene
    // with some bad entries is used for the good ones.
    bool Load(const std::string& name);
    // The same scene built but not woken, as authored, for checks of the file itself; nullptr
    // when it cannot be read.
    std::unique_ptr<Scene> Build(const std::string& name);
    // A copy of a content template (content/templates/NAME.json) in the scene; nullptr, with
    // the reason among problems(), when the template cannot be loaded.
    SceneObject* Spawn(const std::string& templateName, const Vec3& position = Vec3(0));
    // Runs `frames` frames of `dt` seconds each.
    void Frames(int frames, float dt = 1.0f / 60.0f);
    // Runs frames of `dt` until at least `seconds` of game time have passed.
    void Seconds(float seconds, float dt = 1.0f / 60.0f);
    // Runs frames of `dt` until `done()` holds, for at most `seconds`; whether it came.
    template <class F>
    bool FramesUntil(F done, float seconds, float dt) {
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            if (done()) return true;
            Frames(1, dt);
        }
        return done();
    }

    // Every problem of the set-up and of the scenes loaded so far, as "file:line: message".
    const std::vector<std::string>& problems() const { return problems_; }
    // The same, handed over and forgotten: a test that loads several times reports each once.
    std::vector<std::string> TakeProblems() { return std::exchange(problems_, {}); }

private:
    void AddSystems(unsigned systems);

    PlayedWorldOptions options_;
    AppFolders folders_;
    bool ownFolder_ = false;
    std::vector<std::string> problems_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tf::test
