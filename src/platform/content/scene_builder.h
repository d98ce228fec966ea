#pragma once
// Builds scene objects from their content description (see docs/scene-format.md) into a scene
// that is not awake yet, collects every problem as "file:line: message", and resolves the
// references once everything exists. Faulty parts are skipped; nothing throws.
#include <string>
#include <vector>

#include "platform/core/reflect_fwd.h"
#include "platform/core/scene.h"

namespace tf {

class SceneBuilder {
public:
    // Children nest at most this deep, counted from the scene root.
    static constexpr int kMaxObjectDepth = 64;

    // `allowAbsolute` is false for templates: they may only point inside themselves or at
    // other templates.
    SceneBuilder(Scene& target, std::string file, bool allowAbsolute = true);

    // Builds one object (and its subtree), plain or a template instance. nullptr on failure.
    SceneObject* Build(const Value& spec, Transform* parent);
    // Builds every entry of a scene file's "objects" list.
    void BuildAll(const Value& sceneFile);
    void ResolveReferences();

    std::vector<std::string>& errors() { return ctx_.errors; }

    // Reads component fields from an object of "field": value pairs.
    static void ReadFields(Component& c, const Value& fields, ReadContext& ctx,
                           const std::vector<std::string>& skipKeys);
    // Reads one field; references queued by an earlier read of the same field are dropped.
    static void ReadField(const FieldInfo& f, void* self, const Value& val, ReadContext& ctx);

private:
    SceneObject* BuildPlain(const Value& spec, Transform* parent);
    SceneObject* BuildInstance(const Value& spec, Transform* parent);
    void ApplyCommon(SceneObject& obj, const Value& spec);
    void AddComponents(SceneObject& obj, const Value& list);
    void AddChildren(SceneObject& obj, const Value& list);
    void ApplyOverrides(SceneObject& root, const Value& set);
    bool Resolve(const PendingRef& ref);

    Scene& scene_;
    ReadContext ctx_;
    bool allowAbsolute_;
};

}  // namespace tf
