#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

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
    }
    LayoutChildren(object(), full);
}

void Canvas::LayoutChildren(SceneObject& obj, const UiRect& parent) {
    for (Transform* child : obj.transform().children()) {
        SceneObject& c = child->object();
        if (!c.activeInHierarchy()) continue;  // hidden subtrees cost nothing
        UiRect r = parent;
        if (auto* rt = c.GetComponent<RectTransform>()) {
            rt->parentRect_ = parent;
            r = rt->Place(parent);
            rt->rect_ = r;
            rt->screenRect_ = {r.min * scale_, r.max * scale_};
            rt->canvas_ = this;
        }
        LayoutChildren(c, r);
    }
}

std::vector<Canvas*> Canvas::InDrawOrder(Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.FindComponents<Canvas>())
        if (c->isActiveAndEnabled()) {
            // A canvas inside another canvas is part of the outer one's tree.
            Transform* p = c->transform().parent();
            bool nested = false;
            for (; p && !nested; p = p->parent())
                nested = p->object().GetComponent<Canvas>() != nullptr;
            if (!nested) out.push_back(c);
        }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

}  // namespace tf
