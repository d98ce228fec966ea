/*
 * Finds clips and controllers by name in two maps and reads a file only when the name has no entry
 * yet. Parsing a controller is given a loader that calls back into the clip lookup, so controllers
 * naming the same clip share one object. Content added from code or text goes into the same maps
 * and is found before any file.
 */
#include "platform/anim/anim_library.h"

#include "platform/content/content_library.h"
#include "platform/content/json_reader.h"

namespace tf {

AnimLibrary& AnimLibrary::Get() {
    static AnimLibrary library;
    return library;
}

std::string AnimLibrary::folder() const {
    return folder_.empty() ? ContentLibrary::Get().root() + "/anim" : folder_;
}

// This drops the folder override too, so SetFolder has to be called again afterwards if one was in
// use.
void AnimLibrary::Clear() {
    clips_.clear();
    controllers_.clear();
    folder_.clear();
}

std::shared_ptr<const AnimClip> AnimLibrary::Clip(const std::string& name,
                                                  std::vector<std::string>& errors) {
    // A null entry marks an earlier failure and is returned without adding a message.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // The name becomes part of a path below, so it is checked first. A refused name gets no entry
    // and is reported on every call.
    if (!ContentLibrary::IsPlainName(name)) {
        errors.push_back("clip name '" + name + "' is not a plain name");
        return nullptr;
    }
    std::string file = folder() + "/clips/" + name + ".json";
    Value root;
    std::shared_ptr<AnimClip> clip;
    if (ReadJsonFile(file, root, errors)) {
        clip = std::make_shared<AnimClip>();
        clip->name = name;
        // A failed parse may leave the clip half filled, so it is dropped and null is stored
        // instead.
        if (!AnimClip::Parse(root, file, *clip, errors)) clip.reset();
    }
    clips_[name] = clip;  // a failure is remembered so it is reported once
    return clip;
}

std::shared_ptr<const ControllerAsset> AnimLibrary::ParseController(
    const std::string& name, const std::string& file, const Value& root,
    std::vector<std::string>& errors) {
    auto asset = std::make_shared<ControllerAsset>();
    asset->name = name;
    auto loader = [this](const std::string& clip, int, std::vector<std::string>& errs) {
        return Clip(clip, errs);
    };
    if (!ControllerAsset::Parse(root, file, *asset, loader, errors)) return nullptr;
    return asset;
}

std::shared_ptr<const ControllerAsset> AnimLibrary::Controller(const std::string& name,
                                                               std::vector<std::string>& errors) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    if (!ContentLibrary::IsPlainName(name)) {
        errors.push_back("controller name '" + name + "' is not a plain name");
        return nullptr;
    }
    std::string file = folder() + "/controllers/" + name + ".json";
    Value root;
    std::shared_ptr<const ControllerAsset> asset;
    if (ReadJsonFile(file, root, errors)) asset = ParseController(name, file, root, errors);
    controllers_[name] = asset;
    return asset;
}

void AnimLibrary::AddClip(std::shared_ptr<const AnimClip> clip) {
    // The clip must not be null, since its own name is the key. std::move is only a cast here; the
    // pointer moves inside the assignment, after the key was read.
    clips_[clip->name] = std::move(clip);
}

// The name also takes the place of the file in messages. On failure an entry already held under
// that name stays as it was.
bool AnimLibrary::AddClipText(const std::string& name, std::string_view json,
                              std::vector<std::string>& errors) {
    Value root;
    if (!ParseJson(json, name, root, errors)) return false;
    auto clip = std::make_shared<AnimClip>();
    clip->name = name;
    if (!AnimClip::Parse(root, name, *clip, errors)) return false;
    clips_[name] = clip;
    return true;
}

bool AnimLibrary::AddControllerText(const std::string& name, std::string_view json,
                                    std::vector<std::string>& errors) {
    Value root;
    if (!ParseJson(json, name, root, errors)) return false;
    auto asset = ParseController(name, name, root, errors);
    if (!asset) return false;
    controllers_[name] = asset;
    return true;
}

}  // namespace tf
