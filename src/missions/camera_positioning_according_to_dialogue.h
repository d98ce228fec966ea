#pragma once
// The briefing camera's shots: one element per briefing line, each holding its shots as
// children (position and angles). The first line tours its shots on a timer (0 s, then 2.3 s,
// 3.3 s, ...); every "next" cuts to the first shot of the next element and ends the tour.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class CameraPositioningAccordingToDialogue : public Behaviour {
public:
    std::vector<Ref<SceneObject>> DialoguePositions;
    int counter = 0;             // next element for NextPosition
    int num = 0;                 // next shot of element 0
    Ref<SceneObject> CameraObj;  // the briefing camera

    void FirstPosition();  // scheduled by name
    void NextPosition();

    void OnStart() override;

    static void Describe(TypeInfo<CameraPositioningAccordingToDialogue>& t);

private:
    void Cut(SceneObject* element, int shot);
};

}  // namespace tf
