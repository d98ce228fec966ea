/*
 * Projects the target into the main camera's viewport each late frame and uses the result both to
 * decide visibility and to place the arrow. Show switches the renderers and not the object, so
 * this component keeps running while the arrow is hidden.
 */
#include "enemies/arrow_test.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace tf {

// The arrow is every renderer on this object and below it (a shaft and a head).
void ArrowTest::OnStart() {
    for (auto* r : object().GetComponentsInChildren<MeshRenderer>(true)) arrow_.push_back(r);
}

void ArrowTest::Show(bool on) {
    for (auto& r : arrow_)
        if (r) r->SetEnabled(on);
}

void ArrowTest::OnLateFrame() {
    auto show = [this](bool on) { Show(on); };
    Camera* cam = Camera::main();
    if (!cam || !goTarget) {
        show(false);
        return;
    }
    const Vec3 v = cam->WorldToViewportPoint(goTarget->transform().position());
    const bool behind = v.z < cam->nearClipPlane;
    const bool onScreen = v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    if (behind || onScreen) {
        show(false);
        return;
    }
    show(true);
    // The angle is measured clockwise from straight up. A target at (1.5, 0.5) gives a quarter
    // turn, hence a rotation of -90 degrees and the viewport position (1, 0.5).
    const float a = std::atan2(v.x - 0.5f, v.y - 0.5f);
    transform().SetLocalRotation(EulerToQuat(Vec3(0, 0, a * -57.29578f)));
    // The extra 0.01 puts the arrow just beyond the near plane, which would otherwise clip it.
    transform().SetPosition(cam->ViewportToWorldPoint(
        Vec3(std::sin(a) * 0.5f + 0.5f, std::cos(a) * 0.5f + 0.5f, cam->nearClipPlane + 0.01f)));
}

}  // namespace tf
