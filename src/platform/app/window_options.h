#pragma once
// How the game window is opened and how the windowed main loop runs.
#include <functional>
#include <string>

namespace tf {

struct WindowOptions {
    std::string title = "Operation Tenfold";
    // Window size in screen points; the drawable may be larger on high-DPI screens.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-resolution fullscreen; F11 toggles it while running
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Frames per second at most (0: no cap beyond vsync). The loop sleeps off the rest.
    int fpsCap = 0;
    // A hidden window (tests, benchmarks, screenshots); with SDL_VIDEODRIVER=offscreen no
    // display is needed at all.
    bool hidden = false;
    // Ask for OpenGL ES 3.0 instead of OpenGL 3.3 core.
    bool gles = false;
    // Where the GL driver keeps compiled shaders between runs (Mesa's disk cache), so a start
    // after the first does not compile them again. Empty: the driver's own choice. An
    // MESA_SHADER_CACHE_DIR already set in the environment wins.
    std::string shaderCacheDir;

    // ---- The main loop (RunWindowed).
    // Stop after this many frames (0: run until the window closes or the game quits).
    int frames = 0;
    // Each frame advances this many seconds (0: the measured wall-clock time). A fixed step
    // makes screenshots repeatable.
    float fixedFrameDelta = 0;
    // After the last frame, write it here as a PNG (empty: no screenshot).
    std::string screenshot;
    // Called before every engine frame with the frame's number and the game time at its
    // start (an input script replayed into a windowed or screenshot run).
    std::function<void(int frame, double time)> beforeFrame;
    // When set, gives each frame's delta in seconds (a replay's recorded deltas) in place of
    // the clock or fixedFrameDelta; called before beforeFrame with the 0-based frame number.
    std::function<float(int frame)> frameDelta;
    // Losing focus pauses the game (false: a replay, whose recording says when it paused).
    bool focusPausesGame = true;
};

}  // namespace tf
