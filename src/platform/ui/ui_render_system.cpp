#include "platform/ui/ui_render_system.h"

#include <SDL.h>

#include "platform/core/console_vars.h"
#include "platform/input/input.h"
#include "platform/ui/ui_gl_drawer.h"
#include "platform/ui/ui_system.h"

namespace tf {

UiRenderSystem::UiRenderSystem(std::string contentRoot) : root_(std::move(contentRoot)) {}

UiRenderSystem::~UiRenderSystem() { ReleaseGl(); }

void UiRenderSystem::ReleaseGl() {
    if (!drawer_) return;
    // Deleting GL objects needs their context; once it is gone they went with it.
    if (SDL_GL_GetCurrentContext() == context_) {
        drawer_.reset();
    } else {
        drawer_->Abandon();
        drawer_.reset();
    }
    context_ = nullptr;
}

void UiRenderSystem::Render(Scene& scene) {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return;  // headless
    if (ConsoleVars::On("ui.hidden")) return;
    if (drawer_ && current != context_) ReleaseGl();
    if (!drawer_) {
        drawer_ = std::make_unique<UiGlDrawer>(root_);
        context_ = current;
    }
    if (!drawer_->ok()) return;
    // The window being drawn is the truth about the screen size; layout and touch mapping
    // follow it from here on even if nobody told Input about a resize.
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (dw > 0 && dh > 0) Input::SetScreenSize(Vec2(float(dw), float(dh)));
    }
    const Vec2 size = Input::screenSize();
    UiSystem::BuildDrawList(scene, size, list_);
    drawer_->Draw(list_, int(size.x), int(size.y));
}

int UiRenderSystem::drawCallsLastFrame() const {
    return drawer_ ? drawer_->drawCallsLastFrame() : 0;
}

}  // namespace tf
