/*
 * Opens an SDL window with an OpenGL context and renderer, turns SDL events into engine requests,
 * and presents finished frames. Open builds the parts in dependency order and the destructor
 * releases them in an order that respects it. The drawable size flows from RefreshSize into Screen
 * and Present, so it is refreshed on opening, on resize events and after a fullscreen switch.
 * PollEvents updates that size and the focus state before the caller's handler sees the event.
 */
#include "platform/app/window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"

namespace tf {

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    // Read by the driver when it loads, so before video starts.
    if (!o.shaderCacheDir.empty()) setenv("MESA_SHADER_CACHE_DIR", o.shaderCacheDir.c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video: ") + SDL_GetError());
    // From here on a failed return destroys the half-built window, whose destructor skips the
    // parts not yet created. Video is already up by now, which is why that destructor can shut it
    // down unconditionally.
    std::unique_ptr<Window> w(new Window());
    // Gamepads are optional: without the subsystem the game plays on keyboard and mouse.
    w->gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!w->gamepads_) LogWarning({"window"}, "gamepads unavailable: ", SDL_GetError());
    // SDL uses these attributes when the window and context are created, so they come first. The
    // request is ES 3.0 with gles set, core 3.3 otherwise.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D view is drawn into an offscreen target with its own depth buffer and scaled
    // into the window's buffer, where the HUD draws over it: that buffer needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(o.width, 1), std::max(o.height, 1), flags);
    if (!w->window_) return fail(std::string("window: ") + SDL_GetError());
    w->fullscreen_ = o.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("OpenGL context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. A
    // refusal is only logged and opening goes on.
    w->SetVsync(o.vsync);
    GlRendererOptions ro;
    ro.gles = o.gles;
    ro.renderScale = RenderScaleSettings::FromConsoleVars();
    ro.drawToDefault = true;  // no offscreen copy of the frame to present
    std::string why;
    w->renderer_ = GlRenderer::Create(ro, &why);
    if (!w->renderer_) return fail("renderer: " + why);
    w->RefreshSize();
    return w;
}

Window::~Window() {
    renderer_.reset();  // its GL objects go while the context is still current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With high DPI the drawable can have more pixels than the window has units, for example 2560x1440
// for a 1280x720 window at scale 2. The window size serves only when no positive drawable size is
// reported.
void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) SDL_GetWindowSize(window_, &width_, &height_);
    Screen::SetSize(width_, height_);
}

void Window::PollEvents(Engine& engine, const EventHandler& onEvent) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
                // The focused_ flag lets a loss reported both here and as a move to the background
                // pause the engine once. It is kept up to date even when focus doesn't pause the
                // game.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                    focused_ = false;
                    if (focusPausesGame_) engine.SetAppPaused(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                    focused_ = true;
                    if (focusPausesGame_) engine.SetAppPaused(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (focused_) {
                    focused_ = false;
                    if (focusPausesGame_) engine.SetAppPaused(true);
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (!focused_) {
                    focused_ = true;
                    if (focusPausesGame_) engine.SetAppPaused(false);
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, or holding F11 would keep switching modes.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        if (onEvent) onEvent(e);
    }
}

void Window::Present() {
    renderer_->PresentToDefault(width_, height_);
    SDL_GL_SwapWindow(window_);
}

// The flag and size change only once SDL accepts the mode, so a refusal leaves both as they were.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
        RefreshSize();
    } else {
        LogWarning({"window"}, "window: fullscreen ", on ? "on" : "off",
                   " refused: ", SDL_GetError());
    }
}

bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    LogWarning({"window"}, "window: vsync ", on ? "on" : "off", " refused: ", SDL_GetError());
    return false;
}

}  // namespace tf
