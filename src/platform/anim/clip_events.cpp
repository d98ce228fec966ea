#include "platform/anim/clip_events.h"

#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace tf {

bool FireClipEvent(SceneObject& object, const ClipEvent& event) {
    // Handlers may add components to the object: call through weak handles to a snapshot.
    std::vector<std::pair<Ref<Component>, const OperationInfo*>> calls;
    for (const auto& c : object.components()) {
        const ComponentType* type = c->type();
        if (!type) continue;
        if (const OperationInfo* op = type->FindOperation(event.function))
            calls.emplace_back(Ref<Component>(c.get()), op);
    }
    for (auto& [ref, op] : calls)
        if (Component* c = ref.get()) op->Invoke(*c, event.hasArg ? &event.arg : nullptr);
    return !calls.empty();
}

}  // namespace tf
