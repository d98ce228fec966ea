#pragma once
// The share button: once the frame is finished, the whole screen is read back, saved as
// "shared img.png" in the cache folder (replacing the last one) and handed to the share sheet
// with the subject "Best Game" and this game's store page.
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace tf {

class ShareButton : public Behaviour {
public:
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Best Game";

    void ClickShare();
    Routine TakeSSAndShare();
    static void Describe(TypeInfo<ShareButton>& t);
};

}  // namespace tf
