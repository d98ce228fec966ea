/*
 * Loads a TrueType file, bakes a glyph atlas for each pixel size on first request, and turns UTF-8
 * text into textured quads. Draw decodes the text, breaks it into lines with the atlas advances,
 * then walks each line along a baseline. Decode emits only '\n' and codes 32 to 255, so the other
 * methods can index the glyph table by code minus 32. Measuring and drawing may add atlases, and
 * Draw reuses scratch buffers, so one Font must not serve two threads at once.
 */
#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_textures.h"

namespace tf {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 256 - kFirstChar;  // printable ASCII and Latin-1
constexpr int kUnknown = '?';
}  // namespace

struct FontAtlas {
    int pixelSize = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> bitmap;
    stbtt_packedchar chars[kCharCount];
    int texture = 0;
    float scale = 1;  // font units to pixels
};

Font::Font() = default;
Font::~Font() = default;

Font& Font::Default() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        // Set before loading, so a missing file is neither tried nor logged again on later calls.
        tried = true;
        std::string error;
        if (!font.Load(kDefaultPath, error))
            LogWarning({"ui"}, "ui: ", error, " (text will not be drawn)");
    }
    return font;
}

bool Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open font file";
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    stbtt_fontinfo info;
    // Empty data has no first byte to read, so it takes the same path as the -1 stb gives for an
    // unknown format.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        error = path + ": not a TrueType font";
        return false;
    }
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    // Members change only from here on, so a failed Load leaves the previous font usable.
    ascentUnits_ = float(a);
    descentUnits_ = float(d);
    lineGapUnits_ = float(g);
    ttf_ = std::move(data);
    // Old atlases hold the previous font's glyphs and would otherwise be found by size.
    atlases_.clear();
    return true;
}

FontAtlas& Font::AtlasFor(int pixelSize) {
    // Clamping before the search makes sizes 2 and 4 share an atlas and limits a font to 253 of
    // them.
    pixelSize = std::clamp(pixelSize, 4, 256);
    for (auto& a : atlases_)
        if (a->pixelSize == pixelSize) return *a;
    // Held by pointer, so references returned earlier and the bitmap address given to UiTextures
    // survive growth of atlases_.
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = pixelSize;
    // With no font loaded these zeroed entries remain, giving each glyph no advance and an empty
    // quad.
    std::fill(std::begin(atlas->chars), std::end(atlas->chars), stbtt_packedchar{});
    if (!ttf_.empty()) {
        stbtt_fontinfo info;
        stbtt_InitFont(&info, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0));
        atlas->scale = stbtt_ScaleForPixelHeight(&info, float(pixelSize));
        // Grow the bitmap until every glyph fits.
        for (int side = 128; side <= 4096; side *= 2) {
            atlas->width = atlas->height = side;
            // Each attempt starts from a blank bitmap, so nothing remains of a smaller one that
            // overflowed.
            atlas->bitmap.assign(static_cast<std::size_t>(side) * side, 0);
            stbtt_pack_context pc;
            if (!stbtt_PackBegin(&pc, atlas->bitmap.data(), side, side, 0, 1, nullptr)) break;
            stbtt_PackSetOversampling(&pc, 1, 1);  // one texel per pixel: no blur
            const int ok = stbtt_PackFontRange(&pc, ttf_.data(), 0, float(pixelSize), kFirstChar,
                                               kCharCount, atlas->chars);
            stbtt_PackEnd(&pc);
            if (ok) break;
        }
    } else {
        atlas->width = atlas->height = 1;
        atlas->bitmap.assign(1, 0);
    }
    atlas->texture = UiTextures::AddAtlas(&atlas->bitmap, atlas->width, atlas->height);
    atlases_.push_back(std::move(atlas));
    return *atlases_.back();
}

float Font::LineHeight(int pixelSize) {
    FontAtlas& a = AtlasFor(pixelSize);
    // Descent is normally negative in TrueType, so subtracting it adds height: 1900, -500 and a
    // gap of 0 at scale 0.01 give 24 pixels.
    return std::round((ascentUnits_ - descentUnits_ + lineGapUnits_) * a.scale);
}

float Font::Ascent(int pixelSize) { return std::round(ascentUnits_ * AtlasFor(pixelSize).scale); }

std::vector<int> Font::Decode(std::string_view s) {
    std::vector<int> out;
    Decode(s, out);
    return out;
}

void Font::Decode(std::string_view s, std::vector<int>& out) {
    out.clear();
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // The lead byte sets the length and the top bits, and each following byte adds six more.
        // C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = kUnknown, len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            cp = -1;
        if (len > 1) {
            // A sequence cut off by the end of the text is marked bad here, which also stops the
            // loop below from reading past the end.
            if (i + static_cast<std::size_t>(len) > s.size()) cp = -1;
            for (int k = 1; k < len && cp >= 0; ++k) {
                const unsigned char cc =
                    static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((cc & 0xC0) != 0x80)
                    cp = -1;
                else
                    cp = (cp << 6) | (cc & 0x3F);
            }
        }
        if (cp < 0) len = 1;  // a broken sequence shows one '?' per bad byte
        i += static_cast<std::size_t>(len);
        // Tabs become one space and carriage returns vanish; other codes below 32, 127 and those
        // from 256 up show as '?'.
        if (cp == '\n')
            out.push_back('\n');
        else if (cp == '\t')
            out.push_back(' ');
        else if (cp >= kFirstChar && cp < 256 && cp != 127)
            out.push_back(cp);
        else if (cp != '\r')
            out.push_back(kUnknown);
    }
}

std::vector<Font::Line> Font::BreakLines(const std::vector<int>& g, int pixelSize, float maxWidth) {
    std::vector<Line> lines;
    BreakLines(g, pixelSize, maxWidth, lines);
    return lines;
}

void Font::BreakLines(const std::vector<int>& g, int pixelSize, float maxWidth,
                      std::vector<Line>& lines) {
    lines.clear();
    FontAtlas& a = AtlasFor(pixelSize);
    // Valid only for codes 32 to 255, so the input must come from Decode and '\n' must be handled
    // before this is called.
    auto adv = [&](int c) { return a.chars[c - kFirstChar].xadvance; };
    Line cur;
    std::size_t lastSpace = SIZE_MAX;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i] == '\n') {
            cur.end = i;
            lines.push_back(cur);
            // The '\n' belongs to neither line. A text ending in one therefore yields an empty
            // last line.
            cur = {i + 1, i + 1, 0};
            lastSpace = SIZE_MAX;
            continue;
        }
        const float w = adv(g[i]);
        // Spaces may overhang because they are trimmed later. Requiring i > cur.begin leaves at
        // least one glyph on each wrapped line, however narrow maxWidth is.
        if (cur.width + w > maxWidth && g[i] != ' ' && i > cur.begin) {
            // With advances of 10 and a maxWidth of 50, "ab cdef" overflows at 'e'. The cut falls
            // on the space at 2, the finished line is "ab" with width 20, and the next starts at 3
            // with "cd" already counted as 20.
            std::size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
            Line done{cur.begin, cut, 0};
            for (std::size_t k = done.begin; k < done.end; ++k) done.width += adv(g[k]);
            lines.push_back(done);
            cur = {lastSpace != SIZE_MAX ? cut + 1 : cut, 0, 0};
            for (std::size_t k = cur.begin; k < i; ++k) cur.width += adv(g[k]);
            lastSpace = SIZE_MAX;
        }
        if (g[i] == ' ') lastSpace = i;
        cur.width += w;
    }
    cur.end = g.size();
    // Added even when empty, so there is at least one line and Draw can subtract 1 from the count
    // without wrapping round.
    lines.push_back(cur);
    // Spaces at a wrapped line's end take no room.
    for (Line& l : lines)
        while (l.end > l.begin && g[l.end - 1] == ' ') l.width -= adv(g[--l.end]);
}

// Trailing spaces count here, whereas BreakLines trims them.
float Font::MeasureWidth(std::string_view utf8, int pixelSize) {
    FontAtlas& a = AtlasFor(pixelSize);
    float w = 0;
    for (int c : Decode(utf8))
        if (c != '\n') w += a.chars[c - kFirstChar].xadvance;
    return w;
}

int Font::Draw(UiDrawList& list, std::string_view utf8, const UiRect& r, int pixelSize,
               TextAnchor anchor, bool wrap, float lineSpacing, std::uint32_t rgba) {
    if (ttf_.empty() || utf8.empty()) return 0;
    FontAtlas& a = AtlasFor(pixelSize);
    // Kept buffers: text is drawn every frame.
    std::vector<int>& g = glyphScratch_;
    std::vector<Line>& lines = lineScratch_;
    Decode(utf8, g);
    BreakLines(g, pixelSize, wrap ? r.size().x : 1e30f, lines);
    const float lineH = LineHeight(pixelSize) * std::max(0.1f, lineSpacing);
    const float ascent = Ascent(pixelSize);
    // Line spacing applies between lines only; one ascent-to-descent height is added, so a single
    // line centres without its gap.
    const float block = lineH * float(lines.size() - 1) + (ascentUnits_ - descentUnits_) * a.scale;
    // Relies on the enum's order, three columns to a row: MiddleRight is 5, giving row 1 and
    // column 2.
    const int row = static_cast<int>(anchor) / 3, col = static_cast<int>(anchor) % 3;
    float top = row == 0 ? r.max.y : row == 1 ? r.center().y + block * 0.5f : r.min.y + block;
    float baseline = std::round(top - ascent);
    for (const Line& l : lines) {
        float x = col == 0 ? r.min.x : col == 1 ? r.center().x - l.width * 0.5f : r.max.x - l.width;
        x = std::round(x);
        float y = 0;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            stbtt_aligned_quad q;
            // The final 1 makes stb snap the quad to whole pixels while x keeps its fraction, so
            // rounding errors do not build up along the line.
            stbtt_GetPackedQuad(a.chars, a.width, a.height, g[i] - kFirstChar, &x, &y, &q, 1);
            if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;  // a space
            // stb's quads grow downward from the baseline; the UI grows upward.
            list.AddQuad(a.texture, {q.x0, baseline - q.y1}, {q.x1, baseline - q.y0}, {q.s0, q.t0},
                         {q.s1, q.t1}, rgba);
        }
        baseline -= std::round(lineH);
    }
    return static_cast<int>(lines.size());
}

}  // namespace tf
