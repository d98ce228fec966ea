#pragma once
// Where content lives and the templates loaded from it. Templates are built once into an
// asleep library scene; Spawn and template instances copy from there.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"

namespace tf {

class ContentLibrary {
public:
    static ContentLibrary& Get();
    // A template may contain instances of other templates, this many levels down.
    static constexpr std::size_t kMaxTemplateNesting = 16;

    // The content folder: $TENFOLD_CONTENT, else the one set here, else the source tree's.
    void SetRoot(std::string dir);
    const std::string& root() const { return root_; }
    std::string ScenePath(const std::string& name) const {
        return root_ + "/scenes/" + name + ".json";
    }
    std::string TemplatePath(const std::string& name) const {
        return root_ + "/templates/" + name + ".json";
    }

    // Reads project.json into ProjectSettings::Current().
    bool LoadProjectSettings(std::vector<std::string>& errors);

    // The original of a template, loaded on first use; nullptr (and messages) when it cannot
    // be. Names are plain words: anything path-like is refused.
    SceneObject* Template(const std::string& name, std::vector<std::string>& errors);
    Scene& templates() { return *library_; }
    // Forgets every loaded template (content changed on disk, tests).
    void Clear();

    static bool IsPlainName(const std::string& name);
    // Problems with names content writes in fields ("" when good), for TypeInfo::CheckName:
    // a file under the content folder, given by a relative path without "..", that exists.
    static std::string CheckContentPath(const std::string& path);
    // A scene of the build list.
    static std::string CheckSceneName(const std::string& name);
    // "<folder>/<name>.json" exists, name a plain word (a controller or clip name).
    static std::string CheckNamedFile(const std::string& folder, const std::string& what,
                                      const std::string& name);

private:
    ContentLibrary();
    std::string root_;
    std::unique_ptr<Scene> library_;
    std::unordered_map<std::string, SceneObject*> loaded_;
    std::set<std::string> loading_;  // guards against templates that contain themselves
};

}  // namespace tf
