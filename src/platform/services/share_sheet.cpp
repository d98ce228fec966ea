/*
 * Checks a file name, encodes RGB pixels as PNG, writes them to the cache folder and hands the
 * path to a share platform. Without an installed platform, a desktop one posts the path as a
 * notice. The platform, notice text and remaining time share one function-local state without a
 * lock, so calls must not overlap across threads. A notice expires only through repeated Advance
 * calls.
 */
#include "platform/services/share_sheet.h"

#include <stb/stb_image_write.h>

#include "platform/core/log.h"
#include "platform/services/app_services.h"

namespace tf {
namespace {

class DesktopShare final : public SharePlatform {
public:
    void Share(const ShareRequest& r) override {
        ShareSheet::PostNotice("Screenshot saved to " + r.file);
    }
};

struct State {
    std::unique_ptr<SharePlatform> platform;
    std::string notice;
    float noticeLeft = 0;
};

State& S() {
    static State s;
    return s;
}

// Refusing separators and a leading dot keeps the joined path directly inside the cache folder.
// The unsigned cast lets UTF-8 bytes from 128 up pass; as signed chars they would count as below
// 32.
bool IsPlainFileName(const std::string& n) {
    if (n.empty() || n.size() > 200 || n == "." || n == ".." || n[0] == '.') return false;
    for (char c : n)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// Appends to the vector given as context, so the PNG comes out whole whether stb delivers it in
// one piece or several.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<std::uint8_t> ShareSheet::EncodePng(const std::vector<std::uint8_t>& rgb, int width,
                                                int height) {
    std::vector<std::uint8_t> out;
    // The sign is tested before the casts, which would turn a negative size into a huge one. A 2 x
    // 2 image must bring exactly 12 bytes.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return out;
    stbi_write_png_to_func(Collect, &out, width, height, 3, rgb.data(), width * 3);
    return out;
}

std::string ShareSheet::SharePng(const std::vector<std::uint8_t>& rgb, int width, int height,
                                 const std::string& fileName, const std::string& subject,
                                 const std::string& text) {
    if (!IsPlainFileName(fileName)) {
        LogWarning({"services"}, "share: '", fileName, "' is not a plain file name");
        return "";
    }
    std::vector<std::uint8_t> png = EncodePng(rgb, width, height);
    if (png.empty()) {
        LogWarning({"services"}, "share: the image of ", width, " x ", height, " pixels has ",
                   rgb.size(), " bytes, not width x height x 3");
        return "";
    }
    std::string path = AppServices::TemporaryCachePath() + "/" + fileName;
    if (!AppServices::WriteFile(path, png)) return "";
    ShareFile(path, subject, text);
    return path;
}

void ShareSheet::ShareFile(const std::string& path, const std::string& subject,
                           const std::string& text) {
    // Created on demand, so after SetPlatform(nullptr) or Reset the next share goes back to the
    // notice.
    if (!S().platform) S().platform = std::make_unique<DesktopShare>();
    S().platform->Share({path, subject, text});
}

void ShareSheet::SetPlatform(std::unique_ptr<SharePlatform> platform) {
    S().platform = std::move(platform);
}

const std::string& ShareSheet::notice() { return S().notice; }

void ShareSheet::PostNotice(std::string text) {
    LogInfo({"services"}, text);
    // A new notice replaces the one showing and starts its full time again.
    S().notice = std::move(text);
    S().noticeLeft = kNoticeSeconds;
}

void ShareSheet::Advance(float seconds) {
    if (S().notice.empty()) return;
    S().noticeLeft -= seconds;
    if (S().noticeLeft <= 0) S().notice.clear();
}

void ShareSheet::Reset() { S() = State(); }

}  // namespace tf
