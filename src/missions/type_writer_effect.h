#pragma once
// Types a text into a label one character every `delay` seconds, with an optional typing
// sound (an audio emitter on the same object, on while typing). A new text replaces one still
// being typed.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

class UiText;

class TypeWriterEffect : public Behaviour {
public:
    float delay = 0.1f;  // s per character
    std::string fullText;
    std::string currentText;
    Ref<UiText> Text;  // the label being typed into

    void ShowText(const std::string& text, UiText* label);
    // Whether a text is still being typed.
    bool typing() const { return typing_; }

    static void Describe(TypeInfo<TypeWriterEffect>& t) {
        t.Field("delay", &TypeWriterEffect::delay)
            .Field("fullText", &TypeWriterEffect::fullText)
            .Field("currentText", &TypeWriterEffect::currentText)
            .Field("Text", &TypeWriterEffect::Text);
    }

private:
    Routine Type();
    void TypingSound(bool on);
    bool typing_ = false;
};

}  // namespace tf
