#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core (or ES 3.0) context and the GL
// renderer on it. It keeps Screen's size equal to the drawable size, turns focus changes
// into the engine's app pause, and hands every SDL event to the caller (the input module's
// bridge).
#include <functional>
#include <memory>
#include <string>

#include "platform/app/window_options.h"
#include "platform/render/gl_renderer.h"

union SDL_Event;
struct SDL_Window;

namespace tf {

class Engine;

class Window {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // nullptr and a reason in `error` when SDL's video or a GL context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: resizes update Screen, focus loss and gain call
    // engine.SetAppPaused(true / false), closing the window requests the engine's quit, F11
    // toggles fullscreen. Each event is also handed to `onEvent` (when set).
    void PollEvents(Engine& engine, const EventHandler& onEvent);
    // Shows the last rendered frame.
    void Present();

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // False when the driver refuses (the setting then stays as it was).
    bool SetVsync(bool on);

    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool focused() const { return focused_; }
    // Whether losing and regaining focus pauses the game (Engine::SetAppPaused); a replay's
    // window keeps playing, since the recording says when the game paused.
    void SetFocusPausesGame(bool on) { focusPausesGame_ = on; }
    GlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool focusPausesGame_ = true;
    bool gamepads_ = false;  // SDL's game-controller subsystem is up (and quit with the window)
};

}  // namespace tf
