#pragma once
// Loading scenes by name from the build list of the project settings (index 0 "Loading",
// 1 "MainMenu", 2 "Level"). A name that is not on the list is refused with a log line; it
// never becomes a file path. Loads take effect at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/value.h"

namespace tf {

class SceneBuilder;

// An asynchronous load in progress. Progress runs from 0 to 0.9 while the scene is built over
// several frames, stays at 0.9 while activation is held back, and is 1 once the scene is live.
class AsyncLoad {
public:
    AsyncLoad();
    ~AsyncLoad();
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Done without a switch: the scene file could not be read (the errors are logged).
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    friend class SceneLoadSystem;
    std::string name_;
    std::string file_;
    Value spec_;
    std::unique_ptr<Scene> staged_;
    std::unique_ptr<SceneBuilder> builder_;
    std::size_t nextObject_ = 0;
    bool parsed_ = false;
    bool activating_ = false;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::string> errors_;
};

class SceneManager {
public:
    // Synchronous: built now, replaces the active scene at the end of the frame. False (and
    // the active scene stays) when the name is refused or its file cannot be read.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    // Spread over frames; nullptr when the name is refused.
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    // The name of the active scene.
    static std::string ActiveSceneName();

    // Builds a scene from a file of the build list or any path (the developer's runner
    // uses paths). Problems go to `errors`; the scene holds whatever was valid. nullptr when
    // the file is missing or is not valid JSON (a duplicate key included): nothing is built
    // from a file whose meaning is unknown.
    static std::unique_ptr<Scene> BuildFromFile(const std::string& path, const std::string& name,
                                                std::vector<std::string>& errors);
    // Makes `name` (a build-list name) the active scene right away; for start-up and tests.
    // False when refused or when its file cannot be read.
    static bool LoadNow(Engine& engine, const std::string& name);

    // Objects built per frame by an asynchronous load.
    static constexpr std::size_t kObjectsPerFrame = 16;
};

// Steps the asynchronous loads; added to the engine by the app and the test world.
class SceneLoadSystem final : public EngineSystem {
public:
    void EndFrame(Scene&) override;
    static SceneLoadSystem* Instance();
    void Add(std::shared_ptr<AsyncLoad> load) { loads_.push_back(std::move(load)); }

private:
    std::vector<std::shared_ptr<AsyncLoad>> loads_;
};

}  // namespace tf
