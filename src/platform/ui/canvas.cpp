/*
 * Derives a scale from the screen size, then places the element tree from the root down in canvas
 * units. Each RectTransform on the way receives its rectangles and the matrices to and from the
 * screen, which stay as they are until the next Layout. Separately, canvases enter and leave a
 * per-scene registry as they are enabled and disabled, and InDrawOrder filters and sorts that
 * list.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "platform/core/scene.h"

namespace tf {

// Takes effect at the next Layout, and only when the canvas scales with the screen. Zero,
// negative, infinite or NaN factors become 1.
void Canvas::SetUserScale(float factor) {
    userScale_ = std::isfinite(factor) && factor > 0 ? factor : 1;
}

void Canvas::Layout(Vec2 screenPixels) {
    // At least one pixel each way keeps the logarithms below finite.
    screenPixels = glm::max(screenPixels, Vec2(1));
    scale_ = 1;
    if (scaleWithScreen && referenceResolution.x > 0 && referenceResolution.y > 0) {
        const float m = Clamp01(matchWidthOrHeight);
        const float lw = std::log2(screenPixels.x / referenceResolution.x);
        const float lh = std::log2(screenPixels.y / referenceResolution.y);
        // Blending logarithms multiplies the two ratios in proportion. A 2560 x 720 screen with a
        // 1280 x 720 reference gives lw = 1 and lh = 0; with m = 0.5 and a user scale of 1 the
        // scale is about 1.41 and size_ about 1810 x 509.
        scale_ = std::exp2(lw + (lh - lw) * m) * userScale_;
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
        // An object without a RectTransform hands its parent's rectangle and matrix on to its
        // children unchanged.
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
                // The pivot is taken in screen pixels before any turning, the space that the
                // ancestors' matrix expects as input.
                const Vec2 pivot = rt->screenRect_.min + rt->pivot * rt->screenRect_.size();
                // The last column holds the pivot still. For a 90 degree turn at scale 1 around
                // (100, 50) it is (150, -50), which maps (100, 50) back to itself.
                const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
                // Column-major: pivot · rotation · scale · -pivot.
                const glm::mat3 local(cs * s.x, sn * s.x, 0, -sn * s.y, cs * s.y, 0,
                                      pivot.x - (cs * s.x * pivot.x - sn * s.y * pivot.y),
                                      pivot.y - (sn * s.x * pivot.x + cs * s.y * pivot.y), 1);
                // The element's own turn applies first, then that of its ancestors, so children
                // inherit both.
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

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

// Whether `a` comes before `b` as the hierarchy lists them (a parent before its children),
// found without building the two paths: the frame path allocates nothing.
bool HierarchyBefore(const Transform* a, const Transform* b) {
    const int da = Depth(a), db = Depth(b);
    const Transform* x = a;
    const Transform* y = b;
    for (int d = da; d > db; --d) x = x->parent();
    for (int d = db; d > da; --d) y = y->parent();
    if (x == y) return da < db;  // one holds the other
    // Both nodes are now equally deep and climb together until they are siblings, or both roots;
    // the sibling index then decides.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->GetSiblingIndex() < y->GetSiblingIndex();
}

}  // namespace

void Canvas::OnEnable() {
    auto& list = scene().Extension<CanvasRegistry>().canvases;
    // Listed at most once, even if enabled repeatedly.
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
            // Only the presence of a Canvas on an ancestor is tested, not whether that canvas is
            // enabled.
            bool nested = false;
            for (; p && !nested; p = p->parent())
                nested = p->object().GetComponent<Canvas>() != nullptr;
            if (!nested) out.push_back(c);
        }
    if (out.size() < 2) return;
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return HierarchyBefore(&a->transform(), &b->transform());
    });
}

}  // namespace tf
