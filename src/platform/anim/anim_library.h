#pragma once
// Clips and controllers by plain name, loaded once and shared:
//   <content root>/anim/clips/NAME.json, <content root>/anim/controllers/NAME.json
// Names are plain words (letters, digits, '_', '-', ' '); anything path-like is refused. A
// file that fails to load is reported once and stays absent until Clear().
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/controller_asset.h"

namespace tf {

class AnimLibrary {
public:
    static AnimLibrary& Get();

    // nullptr (with messages appended) when the clip cannot be had.
    std::shared_ptr<const AnimClip> Clip(const std::string& name, std::vector<std::string>& errors);
    std::shared_ptr<const ControllerAsset> Controller(const std::string& name,
                                                      std::vector<std::string>& errors);

    // Content made in code or from text (tests, tools); replaces a loaded one of that name.
    void AddClip(std::shared_ptr<const AnimClip> clip);
    bool AddClipText(const std::string& name, std::string_view json,
                     std::vector<std::string>& errors);
    bool AddControllerText(const std::string& name, std::string_view json,
                           std::vector<std::string>& errors);

    // The folder holding clips/ and controllers/ (default: the content root's anim/).
    void SetFolder(std::string dir) { folder_ = std::move(dir); }
    std::string folder() const;
    void Clear();

private:
    std::shared_ptr<const ControllerAsset> ParseController(const std::string& name,
                                                           const std::string& file,
                                                           const Value& root,
                                                           std::vector<std::string>& errors);
    std::string folder_;
    std::map<std::string, std::shared_ptr<const AnimClip>> clips_;
    std::map<std::string, std::shared_ptr<const ControllerAsset>> controllers_;
};

}  // namespace tf
