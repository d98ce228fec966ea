#include "platform/runner/state_dump.h"

#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace tf {

static Value Vec(const Vec3& v) {
    Value a = Value::MakeArray();
    a.Push(Value(v.x));
    a.Push(Value(v.y));
    a.Push(Value(v.z));
    return a;
}

Value DumpScene(const Scene& scene) {
    Value root = Value::MakeObject();
    root.Set("scene", scene.name());
    root.Set("frame", static_cast<std::int64_t>(Time::frameCount()));
    root.Set("time", Value(Time::time()));
    Value objects = Value::MakeArray();
    for (SceneObject* o : scene.AllObjects()) {
        Value obj = Value::MakeObject();
        obj.Set("path", o->Path());
        obj.Set("active", o->activeSelf());
        obj.Set("activeInHierarchy", o->activeInHierarchy());
        obj.Set("tag", o->tag());
        obj.Set("layer", o->layer());
        obj.Set("position", Vec(o->transform().position()));
        obj.Set("euler", Vec(o->transform().eulerAngles()));
        Value comps = Value::MakeArray();
        for (std::size_t i = 1; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            Value cv = Value::MakeObject();
            cv.Set("type", std::string(c->typeName()));
            if (const ComponentType* t = c->type()) {
                Value fields = Value::MakeObject();
                void* self = t->cast(c);
                for (const FieldInfo& f : t->fields)
                    fields.Set(f.name, f.codec->Write(f.address(self)));
                cv.Set("fields", std::move(fields));
            }
            comps.Push(std::move(cv));
        }
        obj.Set("components", std::move(comps));
        objects.Push(std::move(obj));
    }
    root.Set("objects", std::move(objects));
    return root;
}

}  // namespace tf
