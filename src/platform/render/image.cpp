/*
 * Stores 8-bit pixels in one tightly packed array, converts them to and from float colours, and
 * turns them into PNG data. Pixel (x, y) starts at byte (y * width + x) * channels, and the
 * accessors, the flip and the encoder all rely on that layout. WritePng gets its bytes from
 * EncodePng, so both save the rows in their stored order; bottom-up rows must be flipped first.
 */
#include "platform/render/image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"

namespace tf {

namespace {
// Clamps, then adds 0.5 so the cast rounds instead of truncating: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Negative sizes become 0 and any channel count but 4 becomes 3. pixels_ is sized from the
// members, which works because it is declared after them.
Image::Image(int width, int height, int channels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      channels_(channels == 4 ? 4 : 3),
      pixels_(static_cast<std::size_t>(width_) * height_ * channels_, 0) {}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels_];
    // An image without an alpha channel reads as opaque.
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels_ == 4 ? p[3] / 255.0f : 1.0f};
}

void Image::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels_];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (channels_ == 4) p[3] = ToByte(c.a);
}

void Image::FlipVertically() {
    std::size_t row = static_cast<std::size_t>(width_) * channels_;
    // Stops at half the height, so an odd middle row stays put: with 5 rows, 0 swaps with 4 and 1
    // with 3.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                         pixels_.begin() + (height_ - 1 - y) * row);
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (empty()) return out;
    // The encoder hands its output to the callback, which appends to `out` through the context
    // pointer. The last argument is the row stride in bytes.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            auto* bytes = static_cast<std::uint8_t*>(data);
            v->insert(v->end(), bytes, bytes + size);
        },
        &out, width_, height_, channels_, pixels_.data(), width_ * channels_);
    return out;
}

bool Image::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> png = EncodePng();
    if (png.empty()) {
        LogWarning({"renderer"}, path, ": nothing to write (empty image)");
        return false;
    }
    // Written beside the target and renamed over it, so a reader never sees half a file.
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        LogWarning({"renderer"}, path, ": cannot be written");
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the test so the file is closed even after a short write; its result
    // counts because buffered data may only fail to reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        LogWarning({"renderer"}, path, ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace tf
