/*
 * Turns parsed content into scene objects in two passes. Build creates an object, plain or spawned
 * from a template original held by ContentLibrary, then applies its keys, components and children,
 * recursing for each child. Fields that refer to other objects only queue a PendingRef in ctx_
 * while they are read; the owner of the builder calls ResolveReferences after building to bind
 * them. Problems gather in the same ctx_, and building goes on with the parts that are usable.
 */
#include "platform/content/scene_builder.h"

#include <algorithm>

#include "platform/content/content_library.h"
#include "platform/core/project_settings.h"
#include "platform/core/reflect.h"

namespace tf {
namespace {

// Keys accepted in an object written out in full. "comment" is accepted and otherwise ignored. A
// key newly handled in ApplyCommon must be added here and in kInstanceKeys, or it is reported as
// unknown.
const char* const kPlainKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                  "rotation", "scale", "components", "children", "comment"};
const char* const kInstanceKeys[] = {"template", "name",       "tag",      "layer",
                                     "active",   "position",   "rotation", "scale",
                                     "set",      "components", "children", "comment"};

template <std::size_t N>
bool Allowed(const char* const (&keys)[N], const std::string& k) {
    // k is a std::string, so == compares the text and not the pointers.
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* a) { return k == a; });
}

// Levels from the scene root down to `t` (a root is at 1).
int DepthOf(const Transform* t) {
    int depth = 0;
    // A null `t` gives 0, which lets BuildInstance use the sum of depth and height for a new root
    // as well.
    for (; t; t = t->parent()) ++depth;
    return depth;
}

// Levels of the subtree below and including `t`; built objects are bounded by
// kMaxObjectDepth, so the recursion is too.
int HeightOf(const Transform& t) {
    int h = 0;
    for (const Transform* c : t.children()) h = std::max(h, HeightOf(*c));
    // An object without children has height 1; one with a child and a grandchild has 3.
    return h + 1;
}

}  // namespace

SceneBuilder::SceneBuilder(Scene& target, std::string file, bool allowAbsolute)
    : scene_(target), allowAbsolute_(allowAbsolute) {
    ctx_.file = std::move(file);
}

void SceneBuilder::BuildAll(const Value& sceneFile) {
    if (!sceneFile.IsObject()) {
        ctx_.Error(sceneFile.line(), "a scene file is an object with an \"objects\" list");
        return;
    }
    for (const auto& [k, v] : sceneFile.members()) {
        // Unknown keys are reported, but the objects are still built.
        if (k != "objects" && k != "comment")
            ctx_.Error(v.line(), "unknown key '" + k + "' in a scene file");
    }
    const Value* objects = sceneFile.Find("objects");
    // A scene file without "objects" is an empty scene, not an error.
    if (!objects) return;
    if (!objects->IsArray()) {
        ctx_.Error(objects->line(), "\"objects\" must be a list");
        return;
    }
    // An entry that fails returns nullptr and does not stop the ones after it.
    for (const Value& o : objects->items()) Build(o, nullptr);
}

SceneObject* SceneBuilder::Build(const Value& spec, Transform* parent) {
    if (!spec.IsObject()) {
        ctx_.Error(spec.line(), std::string("expected an object, found ") + spec.KindName());
        return nullptr;
    }
    // The presence of "template" alone decides, whatever its value; BuildInstance reports one that
    // is not a string.
    return spec.Find("template") ? BuildInstance(spec, parent) : BuildPlain(spec, parent);
}

// Shared by plain objects and instances. Keys apply in the order of this code, not of the file,
// and an absent key leaves what the object already has: the default, or what was copied from the
// template. The object must already hang under its parent, because AddChildren measures its depth.
void SceneBuilder::ApplyCommon(SceneObject& obj, const Value& spec) {
    ReadContext& c = ctx_;
    if (const Value* v = spec.Find("name")) {
        std::string name;
        CodecFor<std::string>().Read(*v, &name, c);
        // An empty name leaves the current one in place.
        if (!name.empty()) obj.SetName(name);
    }
    if (const Value* v = spec.Find("tag")) {
        if (!v->IsString()) {
            c.Error(v->line(), std::string("expected a tag name, found ") + v->KindName());
        } else if (!ProjectSettings::Current().HasTag(v->AsString())) {
            c.Error(v->line(), "unknown tag '" + v->AsString() + "'");
        } else {
            obj.SetTag(v->AsString());
        }
    }
    if (const Value* v = spec.Find("layer")) {
        // Stays -1 for a value that is neither a string nor a number in range, so the test below
        // reports it.
        int layer = -1;
        if (v->IsString()) layer = ProjectSettings::Current().LayerIndex(v->AsString());
        // The range is tested on the wide integer before the cast, so a huge number cannot be cut
        // down to a valid layer.
        if (v->IsInt() && v->AsInt() >= 0 && v->AsInt() <= 31) layer = static_cast<int>(v->AsInt());
        if (layer < 0 || layer > 31) {
            c.Error(v->line(), "layer must be 0..31 or a layer name");
        } else {
            obj.SetLayer(layer);
        }
    }
    if (const Value* v = spec.Find("position")) {
        // Starts from the current position, so that if the codec writes nothing the old value is
        // simply set again. Rotation, scale and active work the same way.
        Vec3 p = obj.transform().localPosition();
        CodecFor<Vec3>().Read(*v, &p, c);
        obj.transform().SetLocalPosition(p);
    }
    if (const Value* v = spec.Find("rotation")) {
        Quat q = obj.transform().localRotation();
        CodecFor<Quat>().Read(*v, &q, c);
        obj.transform().SetLocalRotation(q);
    }
    if (const Value* v = spec.Find("scale")) {
        Vec3 s = obj.transform().localScale();
        CodecFor<Vec3>().Read(*v, &s, c);
        obj.transform().SetLocalScale(s);
    }
    if (const Value* v = spec.Find("active")) {
        bool on = obj.activeSelf();
        CodecFor<bool>().Read(*v, &on, c);
        obj.SetActive(on);
    }
    if (const Value* v = spec.Find("components")) AddComponents(obj, *v);
    if (const Value* v = spec.Find("children")) AddChildren(obj, *v);
}

SceneObject* SceneBuilder::BuildPlain(const Value& spec, Transform* parent) {
    for (const auto& [k, v] : spec.members())
        if (!Allowed(kPlainKeys, k)) ctx_.Error(v.line(), "unknown key '" + k + "' in an object");
    // ContentLibrary::Template compares against this default name to spot a template root that was
    // not named; change both together.
    SceneObject& obj = scene_.CreateObject("GameObject", parent);
    ApplyCommon(obj, spec);
    return &obj;
}

SceneObject* SceneBuilder::BuildInstance(const Value& spec, Transform* parent) {
    for (const auto& [k, v] : spec.members())
        if (!Allowed(kInstanceKeys, k))
            ctx_.Error(v.line(), "unknown key '" + k + "' in a template instance");
    // Build only comes here after finding "template", so the pointer is not null.
    const Value& t = *spec.Find("template");
    if (!t.IsString()) {
        ctx_.Error(t.line(), "\"template\" must name a template");
        return nullptr;
    }
    std::vector<std::string> templateErrors;
    // May load the template now, running another SceneBuilder on its file. Its messages are added
    // to ours, followed by the one below, which gives the line of the use.
    SceneObject* original = ContentLibrary::Get().Template(t.AsString(), templateErrors);
    for (auto& e : templateErrors) ctx_.errors.push_back(std::move(e));
    if (!original) {
        ctx_.Error(t.line(), "unknown template '" + t.AsString() + "'");
        return nullptr;
    }
    // Tested before Spawn, so nothing is left behind on failure. With the parent at level 62 and a
    // template 3 levels high, the deepest object would be at 65, above the limit of 64.
    if (DepthOf(parent) + HeightOf(original->transform()) > kMaxObjectDepth) {
        ctx_.Error(t.line(), "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                 " with template '" + t.AsString() + "'");
        return nullptr;
    }
    SceneObject& obj = scene_.Spawn(*original, parent);
    ApplyCommon(obj, spec);
    // Overrides come last, so they can also reach the components and children that this instance
    // adds to the copy.
    if (const Value* set = spec.Find("set")) ApplyOverrides(obj, *set);
    return &obj;
}

void SceneBuilder::AddComponents(SceneObject& obj, const Value& list) {
    if (!list.IsArray()) {
        ctx_.Error(list.line(), "\"components\" must be a list");
        return;
    }
    for (const Value& spec : list.items()) {
        if (!spec.IsObject()) {
            ctx_.Error(spec.line(), "a component is an object with a \"type\"");
            continue;
        }
        const Value* type = spec.Find("type");
        if (!type || !type->IsString()) {
            ctx_.Error(spec.line(), "a component needs a \"type\"");
            continue;
        }
        const ComponentType* ct = TypeRegistry::Get().Find(type->AsString());
        // A registered type without a create function cannot be made from content and is reported
        // like an unknown one.
        if (!ct || !ct->create) {
            ctx_.Error(type->line(), "unknown component type '" + type->AsString() + "'");
            continue;
        }
        if (ct->name == "Transform") {
            ctx_.Error(type->line(), "every object has its transform already");
            continue;
        }
        Component& c = obj.AddComponent(*ct);
        // Names the owner of the fields about to be read. It has to be set again here because it
        // may still point at an object handled before.
        ctx_.self = &obj;
        ReadFields(c, spec, ctx_, {"type", "comment"});
    }
}

void SceneBuilder::ReadFields(Component& c, const Value& fields, ReadContext& ctx,
                              const std::vector<std::string>& skipKeys) {
    const ComponentType& t = *c.type();
    // Field addresses are computed from the pointer that cast returns, so pass that on and not &c.
    void* self = t.cast(&c);
    for (const auto& [key, val] : fields.members()) {
        // Keys such as "type" belong to the surrounding syntax and are not fields.
        if (std::find(skipKeys.begin(), skipKeys.end(), key) != skipKeys.end()) continue;
        const FieldInfo* f = t.FindField(key);
        if (!f) {
            ctx.Error(val.line(), "unknown field '" + key + "' of " + t.name);
            continue;
        }
        ReadField(*f, self, val, ctx);
    }
}

// Reads one value into the field and ties the references it queues to the field's address. That
// address is how a later read of the same field finds and drops them, as when "set" overrides a
// component this instance has just added.
void SceneBuilder::ReadField(const FieldInfo& f, void* self, const Value& val, ReadContext& ctx) {
    // A refused value leaves the field and its queued references as they were.
    if (!codec_detail::CheckFieldValue(f, val, ctx)) return;
    void* dst = f.address(self);
    // Without this, the older reference would still be assigned during resolving. The set spares
    // fields that have no queued references a scan of the whole list.
    if (ctx.fieldsWithRefs.erase(dst))
        std::erase_if(ctx.refs, [dst](const PendingRef& r) { return r.field == dst; });
    std::size_t before = ctx.refs.size();
    f.codec->Read(val, dst, ctx);
    if (ctx.refs.size() == before) return;
    // Whatever lies past `before` was queued by this read: with 4 entries before and 2 added,
    // entries 4 and 5 get the address.
    for (std::size_t i = before; i < ctx.refs.size(); ++i) ctx.refs[i].field = dst;
    ctx.fieldsWithRefs.insert(dst);
}

void SceneBuilder::AddChildren(SceneObject& obj, const Value& list) {
    if (!list.IsArray()) {
        ctx_.Error(list.line(), "\"children\" must be a list");
        return;
    }
    // The children would sit one level lower, so an object at level 64 may not have any. This also
    // bounds the recursion through Build.
    if (DepthOf(&obj.transform()) >= kMaxObjectDepth) {
        ctx_.Error(list.line(), "objects nested deeper than " + std::to_string(kMaxObjectDepth));
        return;
    }
    for (const Value& c : list.items()) Build(c, &obj.transform());
}

void SceneBuilder::ApplyOverrides(SceneObject& root, const Value& set) {
    // "Component.field" on the instance root, "child/path:Component.field" below it.
    if (!set.IsObject()) {
        ctx_.Error(set.line(), "\"set\" maps \"[path:]Component.field\" to values");
        return;
    }
    for (const auto& [key, val] : set.members()) {
        std::string path, rest = key;
        // "arm/hand:Light.range" gives the path "arm/hand", the type "Light" and the field
        // "range". Without a colon the path stays empty and means the instance root.
        if (auto colon = key.find(':'); colon != std::string::npos) {
            path = key.substr(0, colon);
            rest = key.substr(colon + 1);
        }
        // The path is cut off by now, so a dot in an object's name does not disturb the split.
        auto dot = rest.find('.');
        if (dot == std::string::npos) {
            ctx_.Error(val.line(), "override '" + key + "' must read \"[path:]Component.field\"");
            continue;
        }
        std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
        Transform* target = path.empty() ? &root.transform() : root.transform().Find(path);
        if (!target) {
            ctx_.Error(val.line(),
                       "override '" + key + "': no object '" + path + "' in the instance");
            continue;
        }
        Component* c = target->object().GetComponent(type);
        if (!c) {
            ctx_.Error(val.line(), "override '" + key + "': no " + type + " on '" +
                                       target->object().name() + "'");
            continue;
        }
        const FieldInfo* f = c->type()->FindField(field);
        if (!f) {
            ctx_.Error(val.line(), "unknown field '" + field + "' of " + type);
            continue;
        }
        ctx_.self = &target->object();
        ReadField(*f, c->type()->cast(c), val, ctx_);
    }
}

// Finds the target of one queued reference and hands it to ref.assign. A path starts at a template
// with "@name/sub", at a scene root with "/root/sub", and otherwise at the object ref.from; an
// optional ":Type" at the end picks a component.
bool SceneBuilder::Resolve(const PendingRef& ref) {
    std::string path = ref.path, typeName;
    // Splits at the last colon: "@crate/lid:Light" leaves "@crate/lid" and the type "Light".
    if (auto colon = path.rfind(':'); colon != std::string::npos) {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    SceneObject* obj = nullptr;
    if (!path.empty() && path[0] == '@') {
        std::string name = path.substr(1), sub;
        if (auto slash = name.find('/'); slash != std::string::npos) {
            sub = name.substr(slash + 1);
            name = name.substr(0, slash);
        }
        std::vector<std::string> errs;
        // Yields the library original, not a copy in this scene, and loads it if needed.
        SceneObject* t = ContentLibrary::Get().Template(name, errs);
        for (auto& e : errs) ctx_.errors.push_back(std::move(e));
        if (t) {
            Transform* tr = sub.empty() ? &t->transform() : t->transform().Find(sub);
            obj = tr ? &tr->object() : nullptr;
        }
    } else if (!path.empty() && path[0] == '/') {
        if (!allowAbsolute_) {
            ctx_.Error(ref.line,
                       "a template can only refer to its own objects or to templates, not '" +
                           ref.path + "'");
            return false;
        }
        std::string rest = path.substr(1), rootName = rest, sub;
        if (auto slash = rest.find('/'); slash != std::string::npos) {
            rootName = rest.substr(0, slash);
            sub = rest.substr(slash + 1);
        }
        // Roots may share a name, so the search goes on past one that lacks the sub path; the
        // first root that has it wins.
        for (SceneObject* r : scene_.roots()) {
            if (r->name() != rootName) continue;
            Transform* tr = sub.empty() ? &r->transform() : r->transform().Find(sub);
            if (tr) {
                obj = &tr->object();
                break;
            }
        }
    } else if (ref.from) {
        // ":Light" leaves an empty path and so means a component of the object itself.
        if (path.empty() || path == ".") {
            obj = ref.from;
        } else {
            Transform* tr = ref.from->transform().Find(path);
            obj = tr ? &tr->object() : nullptr;
        }
    }
    // Failed lookups of the three path forms meet here.
    if (!obj) {
        ctx_.Error(ref.line, "reference '" + ref.path + "' does not name an object");
        return false;
    }
    Component* comp = nullptr;
    if (!typeName.empty()) {
        comp = obj->GetComponent(typeName);
        // Lets ":Transform" work even if GetComponent does not find the transform under that name.
        if (!comp && typeName == "Transform") comp = &obj->transform();
        if (!comp) {
            ctx_.Error(ref.line,
                       "reference '" + ref.path + "': '" + obj->name() + "' has no " + typeName);
            return false;
        }
    }
    // Without a type, comp is null and assign has only the object to go by. It returns false when
    // the target does not suit the field.
    if (!ref.assign(obj, comp)) {
        ctx_.Error(ref.line, "reference '" + ref.path + "' is not " + ref.wanted);
        return false;
    }
    return true;
}

void SceneBuilder::ResolveReferences() {
    std::vector<PendingRef> refs;
    // The queue is emptied before resolving, so a second call does not bind the same references
    // again. fieldsWithRefs describes that queue and must be cleared along with it.
    refs.swap(ctx_.refs);
    ctx_.fieldsWithRefs.clear();
    // The result is ignored on purpose of the loop: a reference that fails has added its message,
    // and the rest are still bound.
    for (const PendingRef& r : refs) Resolve(r);
}

}  // namespace tf
