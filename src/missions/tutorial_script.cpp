/*
 * Polls for a press every frame; touchCount is tested first, so GetTouch(0) is asked for only when
 * a touch exists.
 */
#include "missions/tutorial_script.h"

#include "platform/input/input.h"

namespace tf {

void TutorialScript::OnFrame() {
    bool tapped =
        Input::GetMouseButtonDown(0) ||
        (Input::touchCount() > 0 && Input::TouchBeganThisFrame(Input::GetTouch(0).fingerId));
    if (tapped) object().SetActive(false);
}

}  // namespace tf
