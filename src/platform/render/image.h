#pragma once
// An 8-bit image in memory, rows from the top. Procedural textures are made as images, and
// screen captures come back as RGB images; PNG encoding goes through stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tf {

class Image {
public:
    Image() = default;
    // channels: 3 (RGB) or 4 (RGBA); pixels start black (and transparent).
    Image(int width, int height, int channels);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Components 0..1; out-of-range coordinates read black and are ignored on write.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);

    // Mirrors the rows (GL reads from the bottom).
    void FlipVertically();

    // PNG bytes; empty on failure (an empty image).
    std::vector<std::uint8_t> EncodePng() const;
    // Writes the PNG, replacing any file there. False (with a log line) on failure.
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0, channels_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace tf
