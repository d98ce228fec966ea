#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "platform/core/scene.h"

namespace tf {

void Canvas::Layout(Vec2 screenPixels) {
    screenPixels = glm::max(screenPixels, Vec2(1));
    scale_ = 1;
    if (scaleWithScreen && referenceResolution.x > 0 && referenceResolution.y > 0) {
        const float m = Clamp01(matchWidthOrHeight);
        const float lw = std::log2(screenPixels.x / referenceResolution.x);
        const float lh = std::log2(screenPixels.y / referenceResolution.y);
        scale_ = std::exp2(lw + (lh - lw) * m);
    }
    size_ = screenPixels / scale_;
    UiRect full{Vec2(0), size_};
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->rect_ = full;
        rt->parentRect_ = full;
        rt->screenRect_ = {Vec2(0), screenPixels};
        rt->canvas_ = this;
        rt->transformed_ = false;
        rt->toScreen_ = rt->fromScreen_ = rt->parentFromScreen_ = glm::mat3(1);
    }
    LayoutChildren(object(), full, glm::mat3(1), false);
}

void Canvas::LayoutChildren(SceneObject& obj, const UiRect& parent, const glm::mat3& toScreen,
                            bool transformed) {
    for (Transform* child : obj.transform().children()) {
        SceneObject& c = child->object();
        if (!c.activeInHierarchy()) continue;  // hidden subtrees cost nothing
        UiRect r = parent;
        glm::mat3 m = toScreen;
        bool turned = transformed;
        if (auto* rt = c.GetComponent<RectTransform>()) {
            rt->parentRect_ = parent;
            rt->parentFromScreen_ = transformed ? glm::inverse(toScreen) : glm::mat3(1);
            r = rt->Place(parent);
            rt->rect_ = r;
            rt->screenRect_ = {r.min * scale_, r.max * scale_};
            rt->canvas_ = this;
            const Quat& q = child->localRotation();
            const bool unturned = q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
            const float degrees = unturned ? 0.0f : child->localEulerAngles().z;
            const Vec2 s(child->localScale().x, child->localScale().y);
            if (degrees != 0 || s != Vec2(1)) {
                const Vec2 pivot = rt->screenRect_.min + rt->pivot * rt->screenRect_.size();
                const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
                // Column-major: pivot · rotation · scale · -pivot.
                const glm::mat3 local(cs * s.x, sn * s.x, 0, -sn * s.y, cs * s.y, 0,
                                      pivot.x - (cs * s.x * pivot.x - sn * s.y * pivot.y),
                                      pivot.y - (sn * s.x * pivot.x + cs * s.y * pivot.y), 1);
                m = toScreen * local;
                turned = true;
            }
            rt->transformed_ = turned;
            rt->toScreen_ = m;
            rt->fromScreen_ = turned ? glm::inverse(m) : glm::mat3(1);
        }
        LayoutChildren(c, r, m, turned);
    }
}

namespace {

// The canvases of a scene that are switched on, in the order they were switched on.
struct CanvasRegistry {
    explicit CanvasRegistry(Scene&) {}
    std::vector<Canvas*> canvases;
};

// Sibling indices from the scene root down to `t`: comparing two of these orders objects as
// the hierarchy lists them.
std::vector<int> HierarchyKey(const Transform& t) {
    std::vector<int> key;
    for (const Transform* p = &t; p; p = p->parent()) key.push_back(p->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void Canvas::OnEnable() {
    auto& list = scene().Extension<CanvasRegistry>().canvases;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    if (auto* reg = scene().FindExtension<CanvasRegistry>()) std::erase(reg->canvases, this);
}

std::vector<Canvas*> Canvas::InDrawOrder(Scene& scene) {
    std::vector<Canvas*> out;
    InDrawOrder(scene, out);
    return out;
}

void Canvas::InDrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    auto* reg = scene.FindExtension<CanvasRegistry>();
    if (!reg) return;
    for (Canvas* c : reg->canvases)
        if (c->isActiveAndEnabled()) {
            // A canvas inside another canvas is part of the outer one's tree.
            Transform* p = c->transform().parent();
            bool nested = false;
            for (; p && !nested; p = p->parent())
                nested = p->object().GetComponent<Canvas>() != nullptr;
            if (!nested) out.push_back(c);
        }
    if (out.size() < 2) return;
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    keyed.reserve(out.size());
    for (Canvas* c : out) keyed.emplace_back(c, HierarchyKey(c->transform()));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortOrder != b.first->sortOrder)
            return a.first->sortOrder < b.first->sortOrder;
        return a.second < b.second;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].first;
}

}  // namespace tf
