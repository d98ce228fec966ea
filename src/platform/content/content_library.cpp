/*
 * Finds content on disk, keeps one built original per template, and loads the project settings.
 * Template() answers from loaded_ when it can; otherwise it parses the file and lets a
 * SceneBuilder build it into the library scene, which owns the objects loaded_ points to. That
 * build can call Template() again for nested templates, so loading_ tracks the names in progress.
 * The Check functions are static, go through the singleton or the current ProjectSettings, and
 * return an empty string for a good name, else a message.
 */
#include "platform/content/content_library.h"

#include <cstdlib>
#include <filesystem>

#include "platform/content/json_reader.h"
#include "platform/content/scene_builder.h"
#include "platform/core/project_settings.h"
#include "platform/core/reflect.h"

#ifndef TENFOLD_DEFAULT_CONTENT_DIR
#define TENFOLD_DEFAULT_CONTENT_DIR "content"
#endif

namespace tf {

ContentLibrary& ContentLibrary::Get() {
    static ContentLibrary lib;
    return lib;
}

ContentLibrary::ContentLibrary() : library_(std::make_unique<Scene>("@templates")) {
    library_->SetTemplateLibrary(true);
    const char* env = std::getenv("TENFOLD_CONTENT");
    // A variable that is set but empty counts as unset.
    root_ = env && *env ? env : TENFOLD_DEFAULT_CONTENT_DIR;
}

void ContentLibrary::SetRoot(std::string dir) {
    root_ = std::move(dir);
    Clear();
}

// loaded_ holds raw pointers into library_, so both are replaced together. Pointers handed out by
// Template() earlier belong to the old scene and must not be used afterwards. Do not call this
// during a template build, whose SceneBuilder holds a reference to that scene.
void ContentLibrary::Clear() {
    loaded_.clear();
    loading_.clear();
    library_ = std::make_unique<Scene>("@templates");
    library_->SetTemplateLibrary(true);
}

// Accepts 1 to 64 ASCII letters, digits, '_', '-' or spaces. Without dots, slashes or colons a
// name cannot leave its folder when joined into a path: "Big Crate-2" passes, "../x" fails on its
// first character.
bool ContentLibrary::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::string ContentLibrary::CheckContentPath(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p(path);
    bool inside = !path.empty() && p.is_relative();
    // Compares whole path components, so "a/../b.png" is refused while "a..b.png" passes.
    for (const auto& part : p) inside = inside && part != "..";
    if (!inside) return "'" + path + "' is not a path inside the content folder";
    // The error_code overload keeps a file system error from throwing; it then reads as a missing
    // file.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(Get().root()) / p, ec))
        return "no file '" + path + "' in the content folder";
    return {};
}

std::string ContentLibrary::CheckSceneName(const std::string& name) {
    if (ProjectSettings::Current().SceneIndex(name) >= 0) return {};
    return "'" + name + "' is not a scene of the build list";
}

std::string ContentLibrary::CheckNamedFile(const std::string& folder, const std::string& what,
                                           const std::string& name) {
    std::error_code ec;
    // The name is tested first, so the disk is not touched for a bad one. `what` only serves the
    // message.
    if (IsPlainName(name) &&
        std::filesystem::is_regular_file(Get().root() + "/" + folder + "/" + name + ".json", ec))
        return {};
    return "unknown " + what + " '" + name + "'";
}

SceneObject* ContentLibrary::Template(const std::string& name, std::vector<std::string>& errors) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    // A bad name and a missing file both return nullptr without a message; BuildInstance then
    // reports the template as unknown at the line that used it.
    if (!IsPlainName(name)) return nullptr;
    // If A contains B and B contains A, the second request for A arrives while A is still in
    // loading_ and ends here instead of recursing forever.
    if (loading_.count(name)) {
        errors.push_back(TemplatePath(name) + ":1: template '" + name + "' contains itself");
        return nullptr;
    }
    // loading_ holds the whole chain, outermost template included: the 16th finds 15 names and
    // goes on, the 17th finds 16 and is refused.
    if (loading_.size() >= kMaxTemplateNesting) {
        errors.push_back(TemplatePath(name) + ":1: templates nested deeper than " +
                         std::to_string(kMaxTemplateNesting));
        return nullptr;
    }
    Value spec;
    std::string path = TemplatePath(name);
    if (!std::filesystem::is_regular_file(path)) return nullptr;  // the caller says "unknown"
    if (!ReadJsonFile(path, spec, errors)) return nullptr;
    // Must stay set through both Build and ResolveReferences, since an "@name" reference can call
    // Template() too.
    loading_.insert(name);
    SceneBuilder builder(*library_, path, /*allowAbsolute=*/false);
    SceneObject* root = builder.Build(spec, nullptr);
    // "GameObject" is the name BuildPlain gives by default, so a template without a name of its
    // own takes that of its file.
    if (root && root->name() == "GameObject") root->SetName(name);
    builder.ResolveReferences();
    loading_.erase(name);
    for (auto& e : builder.errors()) errors.push_back(std::move(e));
    // A root with faulty parts is cached as well, so its messages appear on the first load only. A
    // failed build is not cached and is read again on the next request.
    if (root) loaded_[name] = root;
    return root;
}

bool ContentLibrary::LoadProjectSettings(std::vector<std::string>& errors) {
    std::string path = root_ + "/project.json";
    Value v;
    if (!ReadJsonFile(path, v, errors)) return false;
    ReadContext ctx;
    ctx.file = path;
    // Starts from defaults, so a key absent from the file falls back to its default and not to the
    // value loaded before.
    ProjectSettings s;
    if (!v.IsObject()) {
        ctx.Error(v.line(), "project settings are an object");
    } else {
        for (const auto& [k, val] : v.members()) {
            if (k == "layers") {
                if (!val.IsObject()) {
                    ctx.Error(val.line(), "\"layers\" maps layer numbers to names");
                    continue;
                }
                for (const auto& [num, nameV] : val.members()) {
                    char* end = nullptr;
                    long n = std::strtol(num.c_str(), &end, 10);
                    // strtol stops at the first character that is no digit, so "12a" leaves *end
                    // at 'a' and is refused. An empty key would leave *end at zero, hence its own
                    // test.
                    if (num.empty() || *end || n < 0 || n > 31 || !nameV.IsString()) {
                        ctx.Error(nameV.line(),
                                  "layer '" + num + "': expected a number 0..31 and a name");
                        continue;
                    }
                    s.layerNames[static_cast<std::size_t>(n)] = nameV.AsString();
                }
            } else if (k == "ignoreCollisions") {
                // [[a, b], ...]: pairs of layers that pass through each other.
                if (!val.IsArray()) {
                    ctx.Error(val.line(), "\"ignoreCollisions\" is a list of [layer, layer] pairs");
                    continue;
                }
                for (const Value& pair : val.items()) {
                    if (!pair.IsArray() || pair.items().size() != 2 || !pair.items()[0].IsInt() ||
                        !pair.items()[1].IsInt()) {
                        ctx.Error(pair.line(), "expected a [layer, layer] pair");
                        continue;
                    }
                    long a = static_cast<long>(pair.items()[0].AsInt()),
                         b = static_cast<long>(pair.items()[1].AsInt());
                    // Must precede the shifts and indexing below, which are only defined for
                    // layers in range.
                    if (a < 0 || a > 31 || b < 0 || b > 31) {
                        ctx.Error(pair.line(), "layers are 0..31");
                        continue;
                    }
                    // Clears both directions to keep the table symmetric: [3, 5] clears bit 5 in
                    // row 3 and bit 3 in row 5.
                    s.collides[static_cast<std::size_t>(a)] &= ~(1u << b);
                    s.collides[static_cast<std::size_t>(b)] &= ~(1u << a);
                }
            } else if (k == "defaultRaycastLayers") {
                CodecFor<LayerMask>().Read(val, &s.defaultRaycastLayers, ctx);
            } else if (k == "queriesHitTriggers") {
                CodecFor<bool>().Read(val, &s.queriesHitTriggers, ctx);
            } else if (k == "tags") {
                CodecFor<std::vector<std::string>>().Read(val, &s.tags, ctx);
                // "Untagged" is put first when the file's list leaves it out.
                if (!s.HasTag("Untagged")) s.tags.insert(s.tags.begin(), "Untagged");
            } else if (k == "fixedDeltaTime") {
                CodecFor<float>().Read(val, &s.fixedDeltaTime, ctx);
                if (s.fixedDeltaTime <= 0) {
                    ctx.Error(val.line(), "fixedDeltaTime must be above 0");
                    // Replaces the refused value, so that a zero or negative step does not reach
                    // the current settings.
                    s.fixedDeltaTime = 0.02f;
                }
            } else if (k == "scenes") {
                CodecFor<std::vector<std::string>>().Read(val, &s.scenes, ctx);
                for (const auto& n : s.scenes)
                    if (!IsPlainName(n))
                        ctx.Error(val.line(), "scene name '" + n + "' is not a plain name");
            } else if (k != "comment") {
                ctx.Error(val.line(), "unknown project setting '" + k + "'");
            }
        }
    }
    for (auto& e : ctx.errors) errors.push_back(std::move(e));
    // Settings with errors are installed too, although the result tells the caller about them;
    // only a file that cannot be read or parsed leaves the current ones untouched.
    ProjectSettings::Current() = s;
    return ctx.ok();
}

}  // namespace tf
