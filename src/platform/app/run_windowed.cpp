#include "platform/app/run_windowed.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/render_system.h"

namespace tf {

int RunWindowed(Engine& engine, const WindowOptions& options, const Window::EventHandler& onEvent) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, &error);
    if (!window) {
        LogError({"window"}, "cannot open the game window: ", error);
        return 2;
    }
    LogInfo({"window"}, "renderer: ", window->renderer().glRendererName());
    RenderSystem* rs = engine.GetSystem<RenderSystem>();
    if (!rs) rs = &engine.AddSystem(std::make_unique<RenderSystem>());
    rs->SetRenderer(&window->renderer());
    window->SetFocusPausesGame(options.focusPausesGame);

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    double gameTime = 0;
    int fpsCap = options.fpsCap;
    // Requests made before the window opened are already in `options`.
    int modeSeen = Screen::displayModeRequests();
    // The frame is in the window's back buffer, so the screenshot is read before the swap: of
    // the last frame asked for, or of every frame when the run lasts until quit.
    Image shot;
    bool shotTaken = false;
    while (!engine.quitRequested() && (options.frames <= 0 || frame < options.frames)) {
        window->PollEvents(engine, onEvent);
        if (engine.quitRequested()) break;
        if (Screen::displayModeRequests() != modeSeen && !options.hidden) {
            // The settings asked for another mode: applied between two frames.
            modeSeen = Screen::displayModeRequests();
            const DisplayMode& m = Screen::displayMode();
            if (m.fullscreen != window->fullscreen()) window->SetFullscreen(m.fullscreen);
            window->SetVsync(m.vsync);
            fpsCap = m.fpsCap;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = options.frameDelta ? options.frameDelta(frame)
                   : options.fixedFrameDelta > 0
                       ? options.fixedFrameDelta
                       : static_cast<float>(now - last) / static_cast<float>(freq);
        last = now;
        if (options.beforeFrame) options.beforeFrame(frame, gameTime);
        engine.Frame(dt);
        gameTime += dt;
        if (!options.screenshot.empty() &&
            (options.frames <= 0 || frame + 1 == options.frames || engine.quitRequested()))
            shotTaken = window->renderer().Capture(shot);
        window->Present();
        ++frame;
        if (fpsCap > 0) {
            double budget = 1.0 / fpsCap;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        }
    }
    int code = 0;
    if (!options.screenshot.empty()) {
        if (!shotTaken || !shot.WritePng(options.screenshot)) {
            LogWarning({"window"}, options.screenshot, ": screenshot not written");
            code = 1;
        } else {
            LogInfo({"window"}, "screenshot written to ", options.screenshot, " (", shot.width(),
                    "x", shot.height(), ")");
        }
    }
    rs->SetRenderer(nullptr);  // the window and its renderer go now; headless culling stays
    return code;
}

}  // namespace tf
