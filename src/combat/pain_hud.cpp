#include "combat/pain_hud.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_image.h"

namespace tf {

void PainHud::Describe(TypeInfo<PainHud>& t) {
    t.Field("targetTransform", &PainHud::targetTransform)
        .Field("speed", &PainHud::speed)
        .Field("Child", &PainHud::Child)
        .Field("OnlyOnce", &PainHud::OnlyOnce)
        .Operation("Visible", &PainHud::Visible)
        .Operation("InVisible", &PainHud::InVisible);
}

void PainHud::OnStart() {
    Instance = this;
    SetAlpha(0);
}

// The parts keep their authored colour (a red arrow reads as danger) and only their alpha
// changes; a hidden mesh part is also switched off so it costs nothing to draw.
void PainHud::SetAlpha(float a) {
    shown_ = a > 0;
    for (Ref<SceneObject>& c : Child) {
        if (!c) continue;
        if (auto* r = c->GetComponent<MeshRenderer>()) {
            r->material.color.a = a;
            r->SetEnabled(a > 0);
        }
        if (auto* img = c->GetComponent<UiImage>()) img->color.a = a;
    }
}

void PainHud::Visible() { SetAlpha(1); }

void PainHud::InVisible() {
    if (OnlyOnce) return;  // a newer hit is waiting to be shown
    SetAlpha(0);
}

void PainHud::OnFrame() {
    if (!targetTransform) return;
    Transform& me = transform();
    Vec3 to = targetTransform->position() - me.position();
    const float len = glm::length(to);
    if (len > 1e-5f) {
        to /= len;
        const Vec3 fwd = me.forward();
        const float angle = std::acos(glm::clamp(glm::dot(fwd, to), -1.0f, 1.0f));
        const float maxStep = speed * Time::deltaTime();
        Vec3 next = to;
        if (angle > maxStep && angle > 1e-5f) {
            // Rotate fwd toward `to` by maxStep about their common axis.
            Vec3 axis = glm::cross(fwd, to);
            if (glm::length(axis) < 1e-6f) axis = me.up();
            next = glm::angleAxis(maxStep, glm::normalize(axis)) * fwd;
        }
        me.LookAt(me.position() + next);
        Vec3 e = me.eulerAngles();
        e.z = 0;  // keep pitch and yaw, no roll
        me.SetEulerAngles(e);
    }
    if (OnlyOnce) {
        Visible();
        Schedule("InVisible", 1);
        OnlyOnce = false;
    }
}

}  // namespace tf
