/*
 * Keeps one process-wide table of textures in which an id is simply the index of an entry. Entries
 * are appended and not removed, so an id handed out once stays valid.
 */
#include "platform/ui/ui_textures.h"

namespace tf {

std::vector<UiTextureEntry>& UiTextures::Entries() {
    static std::vector<UiTextureEntry> e(1);  // id 0: white
    return e;
}

int UiTextures::Sprite(std::string_view path) {
    auto& e = Entries();
    // Starts past white, whose path is empty; atlases are skipped too.
    for (std::size_t i = 1; i < e.size(); ++i)
        if (!e[i].alpha && e[i].sprite == path) return static_cast<int>(i);
    UiTextureEntry t;
    t.sprite = std::string(path);
    e.push_back(t);
    return static_cast<int>(e.size() - 1);
}

int UiTextures::AddAtlas(const std::vector<std::uint8_t>* alpha, int width, int height) {
    auto& e = Entries();
    UiTextureEntry t;
    // Only the pointer is kept, so the bitmap must outlive its entry.
    t.alpha = alpha;
    t.width = width;
    t.height = height;
    e.push_back(t);
    return static_cast<int>(e.size() - 1);
}

void UiTextures::TouchAtlas(int id, int width, int height) {
    auto& e = Entries();
    if (id <= 0 || id >= static_cast<int>(e.size())) return;
    e[static_cast<std::size_t>(id)].width = width;
    e[static_cast<std::size_t>(id)].height = height;
    ++e[static_cast<std::size_t>(id)].version;
}

// Use the pointer before the next Sprite or AddAtlas, which may move the entries.
const UiTextureEntry* UiTextures::Get(int id) {
    auto& e = Entries();
    if (id < 0 || id >= static_cast<int>(e.size())) return nullptr;
    return &e[static_cast<std::size_t>(id)];
}

}  // namespace tf
