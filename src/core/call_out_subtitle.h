#pragma once
// The line of text under the HUD that shows a radio call-out's words while the "Subtitles"
// setting is on. It sits on an object with a UiText; SoundEffectsHelper hands it each call-out
// it plays, and the text hides again kSeconds (unscaled) later.
#include <string_view>

#include "platform/core/reflect.h"

namespace tf {

class UiText;

class CallOutSubtitle : public Behaviour {
public:
    static constexpr float kSeconds = 3;
    // The line of the current scene (the last one created); absent when it has none.
    static inline Ref<CallOutSubtitle> Current;

    Ref<UiText> line;    // this object's own text when not authored
    float shownFor = 0;  // unscaled seconds left on screen

    // Shows `words` when the setting is on; nothing otherwise.
    void Show(std::string_view words);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void ResetStatics() { Current.reset(); }
    static void Describe(TypeInfo<CallOutSubtitle>& t);
};

}  // namespace tf
