/*
 * Checks a mission scene in two ways, from its JSON text and from the objects built out of it. The
 * walk over the JSON supplies line numbers and finds empty references; for each component type in
 * the table it then looks up the built object by path to test the hierarchy around it. Problems
 * are appended to the caller's list and the walk goes on, so one run can report several.
 */
#include "missions/mission_content_check.h"

#include <string_view>

#include "missions/point_collision.h"
#include "platform/content/json_reader.h"
#include "platform/core/scene.h"

namespace tf {

namespace {

// One rule of the check. An empty lineField means the type has no objective line whose layout
// needs testing.
struct Required {
    std::string_view type;
    std::vector<std::string_view> fields;  // reference fields that must name something
    std::string_view lineField;            // a field holding an objective line, checked for layout
};

const std::vector<Required>& Table() {
    static const std::vector<Required> table = {
        {"EnemyCount", {"ObjectiveKillAllEnemies"}, "ObjectiveKillAllEnemies"},
        {"TankCount", {"ObjectiveKillAllEnemies"}, "ObjectiveKillAllEnemies"},
        {"PointCollision",
         {"Objective_Which_Is_Completed", "MapIcon"},
         "Objective_Which_Is_Completed"},
        {"EnemyCollisionObjective", {"EnemyCrossedTheBorder"}, ""},
        {"BoundaryCollider", {"textObj"}, ""},
        {"GameOverAndCompleteHandler", {"GameOver", "GameComplete"}, ""},
        {"DialogueHandling", {"TextObj"}, ""},
    };
    return table;
}

// By path from the roots, switched-off objects included (the scene's own lookup skips them).
SceneObject* FindAny(Scene& scene, std::string_view path) {
    // For "A/B/C" the first part "A" picks the root, then each turn of the loop cuts one part off
    // the front: "B/C", then "C", where no slash is left and the loop ends. A part that matches
    // nothing makes the result null. Among siblings of the same name the last one wins.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    SceneObject* at = nullptr;
    for (SceneObject* r : scene.roots())
        if (r->name() == first) at = r;
    while (at && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (Transform* c : at->transform().children())
            if (c->object().name() == part) next = &c->object();
        at = next;
    }
    return at;
}

class Checker {
public:
    Checker(const std::string& file, Scene& built, std::vector<std::string>& problems)
        : file_(file), scene_(built), problems_(problems) {}

    void Objects(const Value& list, const std::string& parentPath) {
        if (!list.IsArray()) return;
        for (const Value& o : list.items()) Object(o, parentPath);
    }

private:
    void Problem(int line, const std::string& what) {
        problems_.push_back(file_ + ":" + std::to_string(line) + ": " + what);
    }

    void Object(const Value& o, const std::string& parentPath) {
        // Returning here skips the entry's components and its children too.
        if (!o.IsObject() || o.Find("template")) return;  // templates are checked on their own
        const Value* name = o.Find("name");
        // Builds the path that FindAny later takes apart: a root gives "A", its child "A/B". An
        // entry without a name adds an empty part.
        std::string path = parentPath.empty() ? "" : parentPath + "/";
        path += name && name->IsString() ? name->AsString() : "";
        if (const Value* comps = o.Find("components"); comps && comps->IsArray())
            for (const Value& c : comps->items()) Component(c, path);
        if (const Value* children = o.Find("children")) Objects(*children, path);
    }

    void Component(const Value& c, const std::string& path) {
        const Value* type = c.IsObject() ? c.Find("type") : nullptr;
        if (!type || !type->IsString()) return;
        for (const Required& r : Table()) {
            if (type->AsString() != r.type) continue;
            for (std::string_view f : r.fields) {
                // A field left out and a field written as null count the same; both leave the
                // reference empty.
                const Value* v = c.Find(f);
                if (!v || v->IsNull())
                    Problem(c.line(),
                            std::string(r.type) + " on '" + path + "' needs " + std::string(f));
            }
            // Ticks are optional, so a missing list is no problem, but a null inside one is
            // reported at the element's own line rather than the component's.
            if (const Value* ticks = c.Find("AllObjectivesCompletes"); ticks && ticks->IsArray())
                for (const Value& t : ticks->items())
                    if (t.IsNull())
                        Problem(t.line(), std::string(r.type) + " on '" + path +
                                              "' lists an empty objective tick");
            Layout(r, c, path);
        }
    }

    // What only the built scene can tell: the line's tick and panel, the point's chain.
    void Layout(const Required& r, const Value& c, const std::string& path) {
        // An object or component that cannot be found in the built scene ends the layout test
        // without a report.
        SceneObject* obj = FindAny(scene_, path);
        if (!obj) return;
        auto* comp = obj->GetComponent(r.type);
        const ComponentType* t = comp ? comp->type() : nullptr;
        if (!t) return;
        if (!r.lineField.empty()) {
            const FieldInfo* f = t->FindField(r.lineField);
            // The field's address carries no type, so each lineField in the table must name a
            // Ref<SceneObject>; any other type would be misread by this cast.
            auto* line =
                f ? static_cast<Ref<SceneObject>*>(f->address(t->cast(comp)))->get() : nullptr;
            Transform* parent = line ? line->transform().parent() : nullptr;
            // The expected chain is panel, some parent, line, tick. A line directly below a root
            // object has a parent but no grandparent and is reported. An empty line is passed
            // over, since Component already reports a missing or null reference.
            if (line && (line->transform().childCount() == 0 || !parent || !parent->parent()))
                Problem(c.line(), "objective line '" + line->Path() +
                                      "' needs a tick (first child) and a panel (grandparent)");
        }
        if (r.type == "PointCollision") {
            const Value* major = c.Find("ForKillingMajor_RefofParent");
            Transform* parent = obj->transform().parent();
            Transform* grand = parent ? parent->parent() : nullptr;
            // A map point passes in either of two ways: a PointsCollection on its grandparent, or
            // a ForKillingMajor_RefofParent that is not null. Only a point with neither is
            // reported.
            bool chained = grand && grand->object().GetComponent("PointsCollection");
            if (!chained && (!major || major->IsNull()))
                Problem(c.line(),
                        "map point '" + path + "' needs a PointsCollection two levels up");
        }
    }

    // These refer to the caller's objects, so a Checker must not outlive the call that made it.
    const std::string& file_;
    Scene& scene_;
    std::vector<std::string>& problems_;
};

}  // namespace

void CheckMissionContent(const std::string& file, Scene& built,
                         std::vector<std::string>& problems) {
    Value root;
    std::vector<std::string> ignored;  // syntax errors are the scene loader's to report
    // An unreadable file adds nothing to problems here.
    if (!ReadJsonFile(file, root, ignored)) return;
    if (const Value* objects = root.Find("objects"))
        Checker(file, built, problems).Objects(*objects, "");
}

}  // namespace tf
