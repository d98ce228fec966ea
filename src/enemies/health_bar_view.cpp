/*
 * Turns the bar along the line from the camera, then fits the fill.
 */
#include "enemies/health_bar_view.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"

namespace tf {

void HealthBarView::OnLateFrame() {
    if (const Camera* cam = Camera::main()) {
        const Vec3 to = transform().position() - cam->transform().position();
        if (glm::dot(to, to) > 1e-6f) transform().SetRotation(LookRotation(to));
    }
    if (!bar || !fill) return;
    const float f = Clamp01(bar->fillAmount);
    Vec3 s = fill->localScale();
    s.x = width * f;
    fill->SetLocalScale(s);
    Vec3 p = fill->localPosition();
    // Moving left by half the lost width keeps a centred mesh's left edge still: width 0.8 and f
    // 0.5 give x -0.2.
    p.x = -width * 0.5f * (1 - f);
    fill->SetLocalPosition(p);
}

}  // namespace tf
