#pragma once
// A headless engine for tests: a clean process state, a fresh scene, frames of a fixed delta.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace tf::test {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    SceneObject& Create(std::string name, Transform* parent = nullptr) {
        return scene().CreateObject(std::move(name), parent);
    }
    // A copy of a content template (content/templates/NAME.json) in the scene; fails the
    // test when the template cannot be loaded.
    SceneObject& Spawn(const std::string& templateName, const Vec3& position = Vec3(0),
                       const Quat& rotation = Quat(1, 0, 0, 0));
    // Runs `frames` frames of `dt` seconds each.
    void Frames(int frames, float dt = 1.0f / 60.0f);
    // Runs frames of `dt` until at least `seconds` of real time have passed.
    void Seconds(float seconds, float dt = 1.0f / 60.0f);

private:
    std::unique_ptr<Engine> engine_;
};

// Builds a scene description (the text of a scene file) into `into`, references resolved,
// and returns every problem as "file:line: message" (syntax errors included).
std::vector<std::string> BuildSceneText(Scene& into, const std::string& text,
                                        const std::string& file);

// A fresh, empty temporary folder, removed with everything in it at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace tf::test
