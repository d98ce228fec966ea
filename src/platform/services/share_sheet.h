#pragma once
// The platform share sheet: hands a file, a subject and a text to the platform. The file is
// written into the app's temporary cache folder first. On the desktop there is no share
// sheet: the file stays saved there, and a short notice with its path is posted for the UI
// to show (notice(), gone after kNoticeSeconds of real time).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tf {

struct ShareRequest {
    std::string file;  // full path of the saved file
    std::string subject;
    std::string text;
};

// The platform side of sharing (a mobile share intent, a desktop notice). Tests install
// their own to see what was handed over.
class SharePlatform {
public:
    virtual ~SharePlatform() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

class ShareSheet {
public:
    static constexpr float kNoticeSeconds = 4.0f;

    // Encodes `rgb` (width × height × 3 bytes, rows top to bottom) as PNG into
    // <cache>/<fileName>, replacing an earlier file, then shares it. `fileName` must be a
    // plain file name (no folders). Returns the saved path, or empty (and a log line) when
    // nothing could be written.
    static std::string SharePng(const std::vector<std::uint8_t>& rgb, int width, int height,
                                const std::string& fileName, const std::string& subject,
                                const std::string& text);
    // Shares a file that already exists.
    static void ShareFile(const std::string& path, const std::string& subject,
                          const std::string& text);

    // nullptr: the desktop behaviour (the notice).
    static void SetPlatform(std::unique_ptr<SharePlatform> platform);

    // The on-screen notice, or empty when none is showing.
    static const std::string& notice();
    static void PostNotice(std::string text);
    // Real seconds since the last call (the ServicesSystem calls it).
    static void Advance(float seconds);
    static void Reset();

    // PNG bytes of an RGB image; empty when the size does not match.
    static std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgb, int width,
                                               int height);
};

}  // namespace tf
