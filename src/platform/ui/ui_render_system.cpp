#include "platform/ui/ui_render_system.h"

#include "platform/input/input.h"
#include "platform/ui/ui_gl_drawer.h"
#include "platform/ui/ui_system.h"

namespace tf {

UiRenderSystem::UiRenderSystem(std::string contentRoot)
    : drawer_(std::make_unique<UiGlDrawer>(std::move(contentRoot))) {}

UiRenderSystem::~UiRenderSystem() = default;

void UiRenderSystem::Render(Scene& scene) {
    const Vec2 size = Input::screenSize();
    UiSystem::BuildDrawList(scene, size, list_);
    drawer_->Draw(list_, int(size.x), int(size.y));
}

int UiRenderSystem::drawCallsLastFrame() const { return drawer_->drawCallsLastFrame(); }

}  // namespace tf
