/*
 * Captures the finished screen and passes it to the share sheet with a file name, a subject and
 * the store address. ClickShare only starts the routine; the capture happens later, in
 * TakeSSAndShare.
 */
#include "frontend/share_button.h"

#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "platform/services/app_services.h"
#include "platform/services/share_sheet.h"

namespace tf {

void ShareButton::ClickShare() { StartRoutine(TakeSSAndShare()); }

Routine ShareButton::TakeSSAndShare() {
    // Waits until the frame is drawn, so the capture does not read a half-finished picture.
    co_await EndOfFrame();
    Image shot;
    // Headless there is no picture to read; the share simply does not happen.
    if (!ScreenCapture::CaptureRgb(shot) || shot.channels() != 3) {
        Log("share: no screen picture to share");
        co_return;
    }
    ShareSheet::SharePng(shot.pixels(), shot.width(), shot.height(), kFileName, kSubject,
                         AppServices::config().Address(StoreLink::GamePage));
}

void ShareButton::Describe(TypeInfo<ShareButton>& t) {
    t.Operation("ClickShare", &ShareButton::ClickShare);
}

}  // namespace tf
