#pragma once
// Animation events: the operation an event names is called on every component of the
// animated object whose registered type offers it (with the event's argument when it has
// one). Returns false when no component offered it.
namespace tf {

class SceneObject;
struct ClipEvent;

bool FireClipEvent(SceneObject& object, const ClipEvent& event);

}  // namespace tf
