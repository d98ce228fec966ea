/*
 * Turns a scene name or build index into a built scene and hands it to the engine, either in one
 * go or spread over frames. The build list is checked before a name is turned into a path, and a
 * scene that cannot be read leaves the current one in place. An asynchronous load is an AsyncLoad
 * shared between the caller, who reads its progress, and SceneLoadSystem, whose EndFrame moves it
 * from reading to building to activation. The system must have been added to the current engine
 * for such loads to run.
 */
#include "platform/content/scene_manager.h"

#include "platform/content/content_library.h"
#include "platform/content/json_reader.h"
#include "platform/content/scene_builder.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"

namespace tf {
namespace {

bool Refuse(const std::string& name) {
    if (ProjectSettings::Current().SceneIndex(name) >= 0) return false;
    LogWarning({"content"}, "scene '", name, "' is not in the build list; not loaded");
    return true;
}

void LogErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) LogWarning({"content"}, e);
}

// An empty name stands for "no such index"; both index overloads test for it, so the warning is
// logged once, here.
std::string NameAt(int index) {
    const auto& list = ProjectSettings::Current().scenes;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        LogWarning({"content"}, "no scene at build index ", index);
        return {};
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// Defined here because the header only forward-declares SceneBuilder, and destroying the
// unique_ptr to it needs the complete type.
AsyncLoad::AsyncLoad() = default;
AsyncLoad::~AsyncLoad() = default;

std::unique_ptr<Scene> SceneManager::BuildFromFile(const std::string& path, const std::string& name,
                                                   std::vector<std::string>& errors) {
    auto scene = std::make_unique<Scene>(name);
    scene->SetBuildIndex(ProjectSettings::Current().SceneIndex(name));
    Value spec;
    if (!ReadJsonFile(path, spec, errors)) return nullptr;
    SceneBuilder b(*scene, path);
    // References are resolved only after the whole file is built, so an object may refer to one
    // that comes later in it.
    b.BuildAll(spec);
    b.ResolveReferences();
    for (auto& e : b.errors()) errors.push_back(std::move(e));
    return scene;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (Refuse(name)) return false;
    Engine* engine = Engine::Current();
    if (!engine) return false;
    std::vector<std::string> errors;
    auto scene = BuildFromFile(ContentLibrary::Get().ScenePath(name), name, errors);
    LogErrors(errors);
    if (!scene) return false;  // the current scene stays
    engine->ReplaceScene(std::move(scene));
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    std::string name = NameAt(buildIndex);
    return !name.empty() && LoadScene(name);
}

bool SceneManager::LoadNow(Engine& engine, const std::string& name) {
    if (Refuse(name)) return false;
    std::vector<std::string> errors;
    auto scene = BuildFromFile(ContentLibrary::Get().ScenePath(name), name, errors);
    LogErrors(errors);
    if (!scene) return false;
    engine.SetSceneNow(std::move(scene));
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (Refuse(name)) return nullptr;
    SceneLoadSystem* sys = SceneLoadSystem::Instance();
    if (!sys) {
        LogWarning({"content"}, "asynchronous loading is not available in this engine");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = name;
    load->file_ = ContentLibrary::Get().ScenePath(name);
    // The system's list holds its own reference, so the load goes on even if the caller drops the
    // handle. Reading starts at the system's next EndFrame, not here.
    sys->Add(load);
    return load;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameAt(buildIndex);
    return name.empty() ? nullptr : LoadSceneAsync(name);
}

std::string SceneManager::ActiveSceneName() {
    Engine* e = Engine::Current();
    return e ? e->scene().name() : std::string();
}

SceneLoadSystem* SceneLoadSystem::Instance() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<SceneLoadSystem>() : nullptr;
}

void SceneLoadSystem::EndFrame(Scene&) {
    Engine* engine = Engine::Current();
    for (auto& load : loads_) {
        AsyncLoad& l = *load;
        if (l.done_ || l.activating_) continue;
        if (!l.parsed_) {
            // First frame: read the file.
            l.parsed_ = true;
            l.staged_ = std::make_unique<Scene>(l.name_);
            l.staged_->SetBuildIndex(ProjectSettings::Current().SceneIndex(l.name_));
            if (!ReadJsonFile(l.file_, l.spec_, l.errors_)) {
                // A scene that cannot be read is not switched to: the current one stays.
                LogErrors(l.errors_);
                l.staged_.reset();
                // Setting done_ as well lets the erase at the end of this pass drop the load; a
                // caller still holding the handle can read failed().
                l.failed_ = l.done_ = true;
                continue;
            }
            l.builder_ = std::make_unique<SceneBuilder>(*l.staged_, l.file_);
            l.progress_ = 0.1f;
            continue;
        }
        // A file whose root is not an object, or that has no "objects" array, gives a total of 0.
        // The load then skips building, which also keeps the division by total below from seeing
        // zero.
        const Value* objects = l.spec_.IsObject() ? l.spec_.Find("objects") : nullptr;
        std::size_t total = objects && objects->IsArray() ? objects->items().size() : 0;
        if (l.nextObject_ < total) {
            // With 40 objects the frame after reading builds 16 (progress 0.42), the next 16 more
            // (0.74), and the third the last 8, then falls through to 0.9 and activation in that
            // same pass.
            for (std::size_t n = 0; n < SceneManager::kObjectsPerFrame && l.nextObject_ < total;
                 ++n)
                l.builder_->Build(objects->items()[l.nextObject_++], nullptr);
            l.progress_ =
                0.1f + 0.8f * static_cast<float>(l.nextObject_) / static_cast<float>(total);
            if (l.nextObject_ < total) continue;
        }
        l.progress_ = 0.9f;
        // A load held back comes through here again each frame with nothing left to build, until
        // the caller sets the flag.
        if (!l.allowSceneActivation || !engine) continue;
        // Everything is built: resolve references across the whole scene, then switch.
        l.builder_->ResolveReferences();
        for (auto& e : l.builder_->errors()) l.errors_.push_back(std::move(e));
        l.builder_.reset();
        LogErrors(l.errors_);
        // Keeps later passes from touching this load, whose builder and staged scene are gone from
        // here on.
        l.activating_ = true;
        // The engine stores the callback, so it holds only a weak reference and does not prolong
        // the load's life.
        std::weak_ptr<AsyncLoad> weak = load;
        engine->ReplaceScene(std::move(l.staged_), [weak] {
            if (auto p = weak.lock()) {
                p->progress_ = 1;
                p->done_ = true;
            }
        });
    }
    // Erasing waits until the loop over loads_ has ended. The activation callback runs after
    // EndFrame, so a load that succeeded leaves the list one frame later.
    std::erase_if(loads_, [](const std::shared_ptr<AsyncLoad>& l) { return l->done_; });
}

}  // namespace tf
