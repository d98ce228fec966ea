/*
 * Keeps named axes and buttons in two static lists, found by a linear search on the name. Setters
 * create an entry on first use; getters add nothing and answer 0 or false for an unknown name.
 * While recording is active, a write is noted before it changes any state. Button edges are frame
 * stamps compared with the current frame, so nothing has to clear them.
 */
#include "platform/input/virtual_input.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/input_recording.h"
#include "platform/runner/replay_event.h"

namespace tf {

void VirtualInput::ResetStatics() {
    axes_.clear();
    buttons_.clear();
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (InputRecordingActive())
        NoteInput(ReplayEvent::Named(ReplayEvent::Kind::VirtualAxis, name, false, value));
    // NaN or infinity is stored as 0, though the recording was handed the raw value.
    if (!std::isfinite(value)) value = 0;
    for (Axis& a : axes_)
        if (a.name == name) {
            a.value = value;
            return;
        }
    axes_.push_back({std::string(name), value});
}

float VirtualInput::GetAxis(std::string_view name) {
    for (const Axis& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

bool VirtualInput::AxisExists(std::string_view name) {
    for (const Axis& a : axes_)
        if (a.name == name) return true;
    return false;
}

VirtualInput::Button* VirtualInput::FindButton(std::string_view name) {
    for (Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

bool VirtualInput::ButtonExists(std::string_view name) { return FindButton(name) != nullptr; }

void VirtualInput::SetButton(std::string_view name, bool down) {
    if (InputRecordingActive())
        NoteInput(ReplayEvent::Named(ReplayEvent::Kind::VirtualButton, name, down));
    Button* b = FindButton(name);
    if (!b) {
        buttons_.push_back({std::string(name)});
        b = &buttons_.back();
    }
    if (down) {
        // Only the first press and the last release leave a stamp: two fingers take holders
        // through 0, 1, 2, 1, 0, giving one edge each way. A release at 0 is ignored.
        if (b->holders++ == 0) b->downFrame = Input::FeedStamp();
    } else if (b->holders > 0) {
        if (--b->holders == 0) b->upFrame = Input::FeedStamp();
    }
}

bool VirtualInput::GetButton(std::string_view name) {
    const Button* b = FindButton(name);
    return b && b->holders > 0;
}

bool VirtualInput::GetButtonDown(std::string_view name) {
    const Button* b = FindButton(name);
    return b && b->downFrame == Input::frame();
}

bool VirtualInput::GetButtonUp(std::string_view name) {
    const Button* b = FindButton(name);
    return b && b->upFrame == Input::frame();
}

}  // namespace tf
