#pragma once
// TrueType text through stb_truetype. Glyphs are baked at the exact pixel size they are
// drawn at (one atlas per size, Latin-1) and placed on whole pixels, so text stays crisp at
// phone and desktop sizes. The default font is DejaVu Sans from the fonts-dejavu-core
// package.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace tf {

class UiDrawList;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct FontAtlas;

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font, loaded on first use. When the file is missing the problem is logged
    // once and text draws nothing.
    static Font& Default();
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !ttf_.empty(); }

    // Pixel sizes are clamped to 4..256.
    float LineHeight(int pixelSize);
    float Ascent(int pixelSize);
    // Width in pixels of one line (no wrapping; '\n' is ignored).
    float MeasureWidth(std::string_view utf8, int pixelSize);
    // Lays `utf8` out inside `pixelRect` and adds one quad per visible glyph. Lines break at
    // '\n', and at spaces (or mid-word for a word wider than the rectangle) when `wrap`.
    // Returns the number of lines.
    int Draw(UiDrawList& list, std::string_view utf8, const UiRect& pixelRect, int pixelSize,
             TextAnchor anchor, bool wrap, float lineSpacing, std::uint32_t rgba);

    // Splits into lines as Draw does; each entry is a [begin, end) range of `codepoints`.
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0;
    };
    std::vector<Line> BreakLines(const std::vector<int>& glyphs, int pixelSize, float maxWidth);
    static std::vector<int> Decode(std::string_view utf8);  // Latin-1 glyph indices, '\n' kept
    // The same into `out` (cleared first), for the frame path: no allocation once grown.
    void BreakLines(const std::vector<int>& glyphs, int pixelSize, float maxWidth,
                    std::vector<Line>& out);
    static void Decode(std::string_view utf8, std::vector<int>& out);

private:
    std::vector<int> glyphScratch_;  // Draw's buffers, kept
    std::vector<Line> lineScratch_;
    FontAtlas& AtlasFor(int pixelSize);
    std::vector<unsigned char> ttf_;
    std::vector<std::unique_ptr<FontAtlas>> atlases_;
    float ascentUnits_ = 0, descentUnits_ = 0, lineGapUnits_ = 0;
};

}  // namespace tf
