/*
 * Runs the content files through the loaders and gathers what they report into one list, so a
 * single run can show many problems. The project settings come first, then files that ought to
 * exist but do not, and last each JSON file found, sent by its folder to the matching loader.
 */
#include "check_content.h"

#include <algorithm>
#include <filesystem>

#include "combat/combat_content_check.h"
#include "missions/mission_content_check.h"
#include "platform/anim/anim_library.h"
#include "platform/content/content_library.h"
#include "platform/content/json_reader.h"
#include "platform/content/scene_manager.h"
#include "platform/core/project_settings.h"
#include "platform/input/input_bindings.h"
#include "platform/services/services_config.h"

namespace tf {

std::vector<std::string> CheckAllContent() {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    ContentLibrary& lib = ContentLibrary::Get();
    // Comes before the build list is read below, and covers the root project.json, which the loop
    // at the end leaves out.
    lib.LoadProjectSettings(problems);
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms do not throw. A failed step ends the loop, is reported once, and the
    // files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(lib.root(), ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) problems.push_back(lib.root() + ":0: cannot be listed: " + ec.message());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // Files the game cannot start without, and every scene of the build list.
    const fs::path root(lib.root());
    // The loop below sees only files that exist, so absent ones have to be looked for by name.
    for (const char* required : {"input/bindings.json", "services.json"})
        if (!fs::is_regular_file(root / required, ec))
            problems.push_back((root / required).string() + ":0: missing (the game needs it)");
    for (const std::string& scene : ProjectSettings::Current().scenes)
        if (ContentLibrary::IsPlainName(scene) && !fs::is_regular_file(lib.ScenePath(scene), ec))
            problems.push_back(lib.ScenePath(scene) + ":0: scene '" + scene +
                               "' is on the build list of project.json but has no file");
    fs::path scenes = fs::path(lib.root()) / "scenes",
             templates = fs::path(lib.root()) / "templates";
    for (const fs::path& f : files) {
        std::string name = f.stem().string();
        // Compares the direct parent, so a file in a subfolder of scenes is only read as JSON.
        if (f.parent_path() == scenes) {
            // The mission and combat checks need a built scene; without one, only what
            // BuildFromFile reported remains.
            if (auto scene = SceneManager::BuildFromFile(f.string(), name, problems)) {
                CheckMissionContent(f.string(), *scene, problems);
                CheckCombatContent(*scene, f.string(), problems);
            }
        } else if (f.parent_path() == templates) {
            lib.Template(name, problems);
            if (!ContentLibrary::IsPlainName(name))
                problems.push_back(f.string() + ":0: template names are plain words");
        } else if (f.parent_path() == fs::path(lib.root()) / "anim" / "clips") {
            AnimLibrary::Get().Clip(name, problems);
        } else if (f.parent_path() == fs::path(lib.root()) / "anim" / "controllers") {
            AnimLibrary::Get().Controller(name, problems);
        } else if (f == fs::path(lib.root()) / "input" / "bindings.json") {
            // Loaded only for the problems it reports, then dropped.
            InputBindings bindings;
            InputBindings::Load(f.string(), bindings, problems);
        } else if (f == root / "services.json") {
            ServicesConfig config;
            ServicesConfig::Load(f.string(), config, problems);
        } else if (f.filename() != "project.json" || f.parent_path() != fs::path(lib.root())) {
            Value v;
            ReadJsonFile(f.string(), v, problems);
        }
    }
    return problems;
}

}  // namespace tf
