#pragma once
// The size of the screen in pixels (the window's drawable area, after high-DPI scaling).
// The window sets it when it opens or is resized; headless it stays at 1280 x 720 unless a
// test sets it, so projections, touch input and screen-space UI work without a display.
// The one owner of the screen size: cameras, input and the UI all read it here.
namespace tf {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Values below 1 are raised to 1.
    static void SetSize(int width, int height);
    static void ResetStatics() { SetSize(1280, 720); }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace tf
