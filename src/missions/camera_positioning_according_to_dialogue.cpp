/*
 * Copies the position and rotation of prepared shot objects onto the briefing camera. OnStart
 * queues one FirstPosition call per shot of element 0, and num picks the shot as those calls
 * arrive. NextPosition takes over from there, using counter for the later elements.
 */
#include "missions/camera_positioning_according_to_dialogue.h"

namespace tf {

namespace {
constexpr float kTourStep = 1.3f;  // shot i > 0 of the first line comes at i + 1.3 s
}

void CameraPositioningAccordingToDialogue::OnStart() {
    SceneObject* first = DialoguePositions.empty() ? nullptr : DialoguePositions[0].get();
    int shots = first ? first->transform().childCount() : 0;
    for (int i = 0; i < shots; ++i) Schedule("FirstPosition", i == 0 ? 0.0f : i + kTourStep);
    // Element 0 belongs to the timed tour, so the first "next" must go to element 1.
    counter = 1;
}

void CameraPositioningAccordingToDialogue::Cut(SceneObject* element, int shot) {
    Transform* t = element ? element->transform().GetChild(shot) : nullptr;
    // A null element, shot or camera leaves the view where it is.
    if (!t || !CameraObj) return;
    CameraObj->transform().SetPositionAndRotation(t->position(), t->rotation());
}

void CameraPositioningAccordingToDialogue::FirstPosition() {
    if (!CameraObj) return;
    Cut(DialoguePositions.empty() ? nullptr : DialoguePositions[0].get(), num);
    ++num;
}

void CameraPositioningAccordingToDialogue::NextPosition() {
    if (!CameraObj) return;
    if (counter >= 0 && counter < static_cast<int>(DialoguePositions.size()))
        Cut(DialoguePositions[counter].get(), 0);
    // Moves on even when the element is unset or past the end, so the index keeps step with the
    // number of presses.
    ++counter;
    // A tour shot still pending would pull the camera back to element 0.
    Cancel("FirstPosition");
}

void CameraPositioningAccordingToDialogue::Describe(
    TypeInfo<CameraPositioningAccordingToDialogue>& t) {
    t.Field("DialoguePositions", &CameraPositioningAccordingToDialogue::DialoguePositions)
        .Field("counter", &CameraPositioningAccordingToDialogue::counter)
        .Field("num", &CameraPositioningAccordingToDialogue::num)
        .Field("CameraObj", &CameraPositioningAccordingToDialogue::CameraObj)
        .Operation("FirstPosition", &CameraPositioningAccordingToDialogue::FirstPosition)
        .Operation("NextPosition", &CameraPositioningAccordingToDialogue::NextPosition);
}

}  // namespace tf
