/*
 * Turns a live scene into one tree of values, read through the type registry: each field or static
 * is addressed by its descriptor and written by its codec. DumpScene fills the root in a fixed
 * order, clock, statics, sections, objects, then pending operations and routines, while the small
 * helpers build the nested parts. Nothing is kept between calls, so a dump reads the whole scene
 * afresh.
 */
#include "platform/runner/state_dump.h"

#include "platform/core/component.h"
#include "platform/core/scene_dump_sections.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace tf {
namespace {

Value Vec(const Vec3& v) {
    Value a = Value::MakeArray();
    a.Push(Value(v.x));
    a.Push(Value(v.y));
    a.Push(Value(v.z));
    return a;
}

Value Statics() {
    Value all = Value::MakeObject();
    for (const ComponentType* t : TypeRegistry::Get().All()) {
        // A class without statics gets no key at all, rather than an empty object.
        if (t->statics.empty()) continue;
        Value of = Value::MakeObject();
        for (const StaticInfo& s : t->statics) of.Set(s.name, s.codec->Write(s.address));
        all.Set(t->name, std::move(of));
    }
    return all;
}

Value DumpObject(const SceneObject& o) {
    Value obj = Value::MakeObject();
    obj.Set("path", o.Path());
    obj.Set("active", o.activeSelf());
    obj.Set("activeInHierarchy", o.activeInHierarchy());
    obj.Set("tag", o.tag());
    obj.Set("layer", o.layer());
    const Transform& t = o.transform();
    obj.Set("position", Vec(t.position()));
    obj.Set("euler", Vec(t.eulerAngles()));
    obj.Set("localPosition", Vec(t.localPosition()));
    obj.Set("localEuler", Vec(t.localEulerAngles()));
    obj.Set("localScale", Vec(t.localScale()));
    Value comps = Value::MakeArray();
    // Starts at 1, as SceneStateHash::HashObject does: the component in slot 0 is not listed, so
    // an object holding just that one gets an empty array.
    for (std::size_t i = 1; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        Value cv = Value::MakeObject();
        cv.Set("type", std::string(c->typeName()));
        // A component without a registered type is still listed by name, with neither fields nor
        // state.
        if (const ComponentType* type = c->type()) {
            Value fields = Value::MakeObject();
            // Field accessors take the pointer that cast returns, not the Component pointer.
            void* self = type->cast(c);
            for (const FieldInfo& f : type->fields)
                fields.Set(f.name, f.codec->Write(f.address(self)));
            cv.Set("fields", std::move(fields));
            if (type->dumpState) cv.Set("state", type->dumpState(*c));
        }
        comps.Push(std::move(cv));
    }
    obj.Set("components", std::move(comps));
    return obj;
}

Value Owner(const Behaviour& b) {
    Value v = Value::MakeObject();
    v.Set("object", b.object().Path());
    v.Set("component", std::string(b.typeName()));
    return v;
}

const char* WaitName(RoutineWait::Kind k) {
    // There is no default, so a compiler that warns on unhandled enumerators points here when a
    // Kind is added.
    switch (k) {
        case RoutineWait::Kind::Ready:
            return "ready";
        case RoutineWait::Kind::Scaled:
            return "seconds";
        case RoutineWait::Kind::Unscaled:
            return "unscaledSeconds";
        case RoutineWait::Kind::Frame:
            return "nextFrame";
        case RoutineWait::Kind::EndOfFrame:
            return "endOfFrame";
        case RoutineWait::Kind::Until:
            return "condition";
        case RoutineWait::Kind::Child:
            return "routine";
    }
    return "";
}

}  // namespace

Value DumpScene(const Scene& scene) {
    Scene& s = const_cast<Scene&>(scene);  // the scheduler and routines are read only
    Value root = Value::MakeObject();
    root.Set("scene", scene.name());
    root.Set("frame", static_cast<std::int64_t>(Time::frameCount()));
    root.Set("time", Value(Time::time()));
    root.Set("timeScale", Value(Time::timeScale()));
    root.Set("statics", Statics());
    // Sections sit beside the built-in keys at the top level, so a section's name must not repeat
    // one of those, such as objects.
    for (const auto& [name, section] : SceneDumpSections()) root.Set(name, section(scene));

    Value objects = Value::MakeArray();
    for (SceneObject* o : scene.AllObjects()) objects.Push(DumpObject(*o));
    root.Set("objects", std::move(objects));

    Value scheduled = Value::MakeArray();
    for (const Scheduler::Pending& p : s.scheduler().PendingOperations()) {
        Value v = Owner(*p.target);
        v.Set("operation", std::string(p.operation));
        // Due times are absolute on the scaled clock: due 12.5 at time 10 leaves 2.5.
        v.Set("remaining", Value(p.due - Time::time()));
        if (p.interval > 0) v.Set("interval", Value(p.interval));
        scheduled.Push(std::move(v));
    }
    root.Set("scheduled", std::move(scheduled));

    Value routines = Value::MakeArray();
    for (const RoutineRunner::InFlight& r : s.routines().InFlightRoutines()) {
        Value v = Owner(*r.owner);
        v.Set("id", static_cast<std::int64_t>(r.id));
        v.Set("waiting", WaitName(r.waiting));
        // The two timed waits end on different clocks, so each subtracts its own: an unscaled wait
        // until 8 at unscaled time 6.5 leaves 1.5. Other kinds get no remaining key.
        if (r.waiting == RoutineWait::Kind::Scaled)
            v.Set("remaining", Value(r.until - Time::time()));
        else if (r.waiting == RoutineWait::Kind::Unscaled)
            v.Set("remaining", Value(r.until - Time::unscaledTime()));
        routines.Push(std::move(v));
    }
    root.Set("routines", std::move(routines));
    return root;
}

}  // namespace tf
