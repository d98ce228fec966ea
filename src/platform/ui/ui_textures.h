#pragma once
// Names the textures a draw list refers to by number: 0 is plain white (solid colours),
// sprites are image files under the content folder (loaded by the drawer on first use),
// and glyph atlases are alpha bitmaps the font baked in memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

struct UiTextureEntry {
    std::string sprite;                                // content-relative image path, for sprites
    const std::vector<std::uint8_t>* alpha = nullptr;  // for glyph atlases: width × height bytes
    int width = 0, height = 0;
    int version = 0;  // bumped when an atlas bitmap changes
};

class UiTextures {
public:
    static constexpr int kWhite = 0;
    // The id of a sprite by its content path ("ui/button.png"); the same path, the same id.
    static int Sprite(std::string_view path);
    static int AddAtlas(const std::vector<std::uint8_t>* alpha, int width, int height);
    static void TouchAtlas(int id, int width, int height);
    // nullptr for an unknown id.
    static const UiTextureEntry* Get(int id);

private:
    static std::vector<UiTextureEntry>& Entries();
};

}  // namespace tf
