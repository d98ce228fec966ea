/*
 * Each late frame the world position of every active object in the list goes through the main
 * camera to a pixel point with depth; OnScreen then picks one of the two sprites, and PlaceAt
 * moves it either to that point or to the mark ClampToEdge works out. OnScreen and ClampToEdge
 * keep no state, so their results depend on their arguments alone. The sprites are shared by the
 * whole loop, so a later object overwrites what an earlier one set.
 */
#include "enemies/indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace tf {

namespace {
void PlaceAt(UiImage& image, Vec2 screenPoint) {
    if (auto* rt = image.object().GetComponent<RectTransform>()) rt->SetScreenPosition(screenPoint);
}
}  // namespace

void Indicator::OnCreate() {
    screenCenter = Vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0);
}

// The comparisons are strict: a point exactly on a border, or at depth 0, counts as off screen.
bool Indicator::OnScreen(const Vec3& p, float w, float h) {
    return p.z > 0 && p.x > 0 && p.x < w && p.y > 0 && p.y < h;
}

Indicator::EdgeMark Indicator::ClampToEdge(const Vec3& p, float w, float h) {
    const Vec2 c(w * 0.5f, h * 0.5f);
    // The offset is measured from the centre so that negating it mirrors the point through the
    // centre.
    Vec2 d(p.x - c.x, p.y - c.y);
    // Behind the camera the projection comes out mirrored through the centre.
    if (p.z < 0) d = -d;
    EdgeMark m;
    // Which edge the direction from the centre leaves the screen by, in the screen's aspect.
    const bool sideways = std::abs(d.x) * c.y >= std::abs(d.y) * c.x;
    // At 1920 by 1080 the point (2500, 700) gives d = (1540, 160); 1540 * 540 exceeds 160 * 960,
    // so the mark is (1910, 700) at angle 0. With a negative depth d turns to (-1540, -160) and
    // the mark is (10, 380) at -180.
    if (sideways) {
        const bool right = d.x >= 0;
        m.angle = right ? 0.0f : -180.0f;
        m.position.x = right ? w - kEdgeInset : kEdgeInset;
        // std::clamp needs its lower bound no greater than its upper, so the screen must be at
        // least twice the inset high, and as wide for the other branch.
        m.position.y = std::clamp(c.y + d.y, kEdgeInset, h - kEdgeInset);
    } else {
        const bool up = d.y >= 0;
        m.angle = up ? 90.0f : -90.0f;
        m.position.y = up ? h - kEdgeInset : kEdgeInset;
        m.position.x = std::clamp(c.x + d.x, kEdgeInset, w - kEdgeInset);
    }
    return m;
}

void Indicator::OnLateFrame() {
    Camera* cam = Camera::main();
    // Without a main camera both sprites keep the state of the last frame.
    if (!cam) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    screenCenter = Vec3(w * 0.5f, h * 0.5f, 0);  // follows a resized window
    UiImage* on = OnScreenSprite.get();
    UiImage* off = OffScreenSprite.get();
    bool any = false;
    for (const Ref<SceneObject>& o : objects) {
        if (!o || !o->activeInHierarchy()) continue;
        // Set before the visibility test: an object off screen still counts as something to point
        // at.
        any = true;
        const Vec3 p = cam->WorldToScreenPoint(o->transform().position());
        const bool visible = OnScreen(p, w, h);
        if (on) on->object().SetActive(visible);
        if (off) off->object().SetActive(!visible);
        if (visible) {
            if (on) PlaceAt(*on, Vec2(p.x, p.y));
            continue;
        }
        if (!off) continue;
        const EdgeMark m = ClampToEdge(p, w, h);
        PlaceAt(*off, m.position);
        off->transform().SetLocalRotation(EulerToQuat(Vec3(0, 0, m.angle)));
    }
    // Every object gone (a destroyed tank): nothing to point at.
    if (!any) {
        if (on) on->object().SetActive(false);
        if (off) off->object().SetActive(false);
    }
}

void Indicator::Describe(TypeInfo<Indicator>& t) {
    t.Field("OnScreenSprite", &Indicator::OnScreenSprite)
        .Field("OffScreenSprite", &Indicator::OffScreenSprite)
        .Field("objects", &Indicator::objects);
}

}  // namespace tf
