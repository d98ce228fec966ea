#pragma once
// What a UI element implements to receive pointers (the mouse or a finger). The UI system
// finds the top-most raycast graphic under a press, then the nearest pointer handler on it
// or above it; that handler keeps the pointer until it lifts, so several fingers can each
// work their own control at once.
#include "platform/core/math.h"

namespace tf {

struct PointerEvent {
    int pointerId = -1;  // -1 the mouse, otherwise the finger id
    Vec2 position{0};    // screen pixels, bottom-left origin
    Vec2 delta{0};       // pixels moved since the previous event of this pointer
    Vec2 pressPosition{0};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False: presses stop here and reach nothing (a non-interactable button).
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    // Every frame the pointer moved while pressed on this handler.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the element it was pressed on.
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace tf
