/*
 * Keeps an object's own state and passes changes on to its scene: activation goes through
 * RefreshActive to OnActivated or OnDeactivated, and new components go through Attach to Register.
 * Both routes may run hooks at once, so the object's own fields are brought up to date before the
 * scene is called.
 */
#include "platform/core/scene_object.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace tf {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    // Bypasses Attach: the transform gets no hooks, so it counts as created from the outset, and
    // it must stay components_[0], which cloning skips.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->object_ = this;
    t->type_ = TypeRegistry::Get().Find(std::type_index(typeid(Transform)));
    t->created_ = true;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int l) {
    if (l < 0 || l > 31) {
        LogWarning({"core"}, "layer ", l, " of '", name_, "' is outside 0..31; kept ", layer_);
        return;
    }
    if (l != layer_) ++layerChanges_;
    layer_ = l;
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->object().activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Nothing below can change either, so the walk stops: switching on an object under an inactive
    // parent sends no hooks.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        scene_->OnActivated(*this);
    } else {
        scene_->OnDeactivated(*this);
    }
    // Copy: a hook may re-parent children while we walk.
    auto children = transform_->children();
    // Reads the member rather than the local now, since a hook may have switched this object
    // again.
    for (Transform* c : children) c->object().RefreshActive(activeInHierarchy_);
}

std::string SceneObject::Path() const {
    std::string p = name_;
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->object().name_ + "/" + p;
    return p;
}

void SceneObject::Attach(std::unique_ptr<Component> c, const std::type_info* cpp) {
    c->object_ = this;
    if (!c->type_ && cpp) c->type_ = TypeRegistry::Get().Find(std::type_index(*cpp));
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->Register(ref);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    auto c = type.create();
    c->type_ = &type;
    Component& ref = *c;
    Attach(std::move(c), nullptr);
    return ref;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type_ && c->type_->name == typeName) return c.get();
    return nullptr;
}

}  // namespace tf
