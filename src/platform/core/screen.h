#pragma once
// The size of the screen in pixels (the window's drawable area, after high-DPI scaling).
// The window sets it when it opens or is resized; headless it stays at 1280 x 720 unless a
// test sets it, so projections, touch input and screen-space UI work without a display.
// The one owner of the screen size: cameras, input and the UI all read it here.
namespace tf {

// How the window presents frames. The game asks for a mode (the settings); the windowed loop
// applies each new request at the start of its next frame. Headless nothing reads it.
struct DisplayMode {
    bool fullscreen = false;
    bool vsync = true;
    int fpsCap = 0;  // frames per second at most; 0 none
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Values below 1 are raised to 1.
    static void SetSize(int width, int height);
    static void ResetStatics() {
        SetSize(1280, 720);
        mode_ = {};
        modeRequests_ = 0;
    }

    // The requested display mode, and a count that rises with every request that changed it
    // (0: none yet, the window keeps its own options).
    static const DisplayMode& displayMode() { return mode_; }
    static int displayModeRequests() { return modeRequests_; }
    static void RequestDisplayMode(const DisplayMode& mode) {
        if (modeRequests_ > 0 && mode == mode_) return;
        mode_ = mode;
        ++modeRequests_;
    }

private:
    static inline DisplayMode mode_{};
    static inline int modeRequests_ = 0;
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace tf
