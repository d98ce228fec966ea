#pragma once
// Reading back the last finished frame, for the share feature and `--screenshot`. The GL
// renderer installs itself as the source while it exists; headless there is none and a
// capture fails (the caller skips what needed the picture).
#include <functional>

#include "platform/render/image.h"

namespace tf {

class ScreenCapture {
public:
    // The whole screen as a 24-bit RGB image, rows from the top. False when there is no
    // renderer or nothing was drawn yet.
    static bool CaptureRgb(Image& out);
    static void SetSource(std::function<bool(Image&)> source);
};

}  // namespace tf
