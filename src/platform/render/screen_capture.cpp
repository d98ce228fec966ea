/*
 * Holds one process-wide callback that fills an image on request; a capture fails while no
 * callback is set.
 */
#include "platform/render/screen_capture.h"

namespace tf {

namespace {
std::function<bool(Image&)>& Source() {
    static std::function<bool(Image&)> s;
    return s;
}
}  // namespace

bool ScreenCapture::CaptureRgb(Image& out) {
    auto& s = Source();
    return s && s(out);
}

void ScreenCapture::SetSource(std::function<bool(Image&)> source) { Source() = std::move(source); }

}  // namespace tf
