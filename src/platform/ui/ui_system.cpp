/*
 * Finds what lies under a screen point and ties each press to the element it began on.
 * RoutePointers turns mouse and touch state into Press, Move and Release; a press looks up its
 * handler through HandlerAt and stores the owner in pointers_, and later drags go to that owner
 * wherever the pointer is. Hit tests read the rectangles the last layout left, so BeginFrame lays
 * out before it routes.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace tf {
namespace {

// Colour plays no part here, so a graphic with zero alpha, which Draw skips, can still catch a
// press.
bool Catches(const Graphic& g, Vec2 p) {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    auto* rt = g.GetComponent<RectTransform>();
    return rt && rt->ContainsScreenPoint(p);
}

// Children draw over their parent and later siblings over earlier ones, so the search runs
// the drawing order backwards.
Graphic* TopMost(SceneObject& obj, Vec2 p) {
    const auto& kids = obj.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        SceneObject& c = (*it)->object();
        if (!c.activeInHierarchy()) continue;
        if (Graphic* g = TopMost(c, p)) return g;
    }
    const auto& comps = obj.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (auto* g = dynamic_cast<Graphic*>(it->get()); g && Catches(*g, p)) return g;
    return nullptr;
}

void Draw(SceneObject& obj, float scale, UiDrawList& out) {
    if (auto* rt = obj.GetComponent<RectTransform>()) {
        // Remembers where this object's own vertices begin, so the map below moves them alone;
        // children are emitted afterwards and apply their own.
        const std::size_t first = out.vertices().size();
        for (const auto& comp : obj.components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get());
                g && g->isActiveAndEnabled() && g->color.a > 0)
                g->Emit(out, *rt, scale);
        if (rt->transformed()) out.TransformVertices(first, rt->layoutToScreen());
    }
    for (Transform* c : obj.transform().children())
        if (c->object().activeInHierarchy()) Draw(c->object(), scale, out);
}

}  // namespace

void UiSystem::LayoutScene(Scene& scene, Vec2 screenPixels) {
    static std::vector<Canvas*> order;  // kept: the frame path allocates nothing
    Canvas::InDrawOrder(scene, order);
    for (Canvas* c : order) c->Layout(screenPixels);
}

Graphic* UiSystem::HitTest(Scene& scene, Vec2 p) {
    auto canvases = Canvas::InDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = TopMost((*it)->object(), p)) return g;
    return nullptr;
}

// Climbs from the graphic that was hit towards the root, so a press on a button's label reaches
// the button. Disabled handlers are passed over. When the result is null, `owner` is left
// untouched.
PointerHandler* UiSystem::HandlerAt(Scene& scene, Vec2 p, Behaviour** owner) {
    Graphic* g = HitTest(scene, p);
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
        for (const auto& comp : t->object().components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (!h || !b || !b->isActiveAndEnabled()) continue;
            if (!h->AcceptsPointer()) return nullptr;  // blocks what lies behind it too
            if (owner) *owner = b;
            return h;
        }
        // Checked after the canvas object's own components, so a handler on the canvas counts but
        // nothing above it does.
        if (t->object().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiSystem::BuildDrawList(Scene& scene, Vec2 screenPixels, UiDrawList& out) {
    out.Clear();
    static std::vector<Canvas*> order;  // kept: the frame path allocates nothing
    Canvas::InDrawOrder(scene, order);
    for (Canvas* c : order) {
        // Laid out again because the size or the elements may have changed since BeginFrame.
        c->Layout(screenPixels);
        Draw(c->object(), c->scaleFactor(), out);
    }
}

void UiSystem::BeginFrame(Scene& scene) {
    LayoutScene(scene, Input::screenSize());
    RoutePointers(scene);
}

UiSystem::Pointer* UiSystem::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

namespace {
// The owner may have been destroyed or disabled since the press; either way it gets no further
// events.
PointerHandler* Live(const Ref<Behaviour>& owner) {
    Behaviour* b = owner.get();
    if (!b || !b->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(b);
}
}  // namespace

void UiSystem::Press(Scene& scene, int id, Vec2 p) {
    if (Find(id)) Release(scene, id, p);  // a lost release: end the old press first
    Behaviour* owner = nullptr;
    PointerHandler* h = HandlerAt(scene, p, &owner);
    if (!h) return;
    // Recorded before the callback runs, so the press is already tracked if OnPointerDown causes
    // other UI work.
    pointers_.push_back({id, Ref<Behaviour>(owner), p, p});
    h->OnPointerDown({id, p, Vec2(0), p});
}

void UiSystem::Move(int id, Vec2 p) {
    Pointer* ptr = Find(id);
    if (!ptr || p == ptr->last) return;
    const Vec2 delta = p - ptr->last;
    ptr->last = p;
    if (PointerHandler* h = Live(ptr->owner)) h->OnDrag({id, p, delta, ptr->press});
}

void UiSystem::Release(Scene& scene, int id, Vec2 p) {
    // Delivers the last stretch of movement as a drag: last at (10, 10) and released at (14, 10)
    // sends a delta of (4, 0) before the pointer-up.
    Move(id, p);
    Pointer* ptr = Find(id);
    if (!ptr) return;
    // Copied and removed before any callback, since a handler may change pointers_, for instance
    // by a scene change that clears it.
    const Pointer done = *ptr;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    PointerHandler* h = Live(done.owner);
    if (!h) return;
    const PointerEvent e{id, p, Vec2(0), done.press};
    h->OnPointerUp(e);
    Behaviour* now = nullptr;
    // A click needs the release to land on the handler that was pressed. Both checks run after
    // OnPointerUp, which may have moved, disabled or destroyed elements.
    if (HandlerAt(scene, p, &now) == h && Live(done.owner)) h->OnPointerClick(e);
}

void UiSystem::RoutePointers(Scene& scene) {
    // Presses whose element went away are dropped (the element cleaned up when disabled).
    std::erase_if(pointers_, [](const Pointer& p) { return !Live(p.owner); });
    if (Input::mousePresent()) {
        const Vec2 p = Input::mousePosition();
        // Down is handled before up, so a press and release within one frame still make a click.
        // The mouse shares pointers_ with the fingers under id -1.
        if (Input::GetMouseButtonDown(0)) Press(scene, -1, p);
        if (Input::GetMouseButtonUp(0))
            Release(scene, -1, p);
        else if (Input::GetMouseButton(0))
            Move(-1, p);
    }
    for (const Touch& t : Input::touches()) {
        // A touch that began and ended within one frame already shows Ended, so the phase alone
        // would miss its press.
        const bool began = t.phase == TouchPhase::Began || Input::TouchBeganThisFrame(t.fingerId);
        if (began) Press(scene, t.fingerId, t.position);
        if (t.phase == TouchPhase::Ended)
            Release(scene, t.fingerId, t.position);
        else if (!began)
            Move(t.fingerId, t.position);
    }
}

}  // namespace tf
