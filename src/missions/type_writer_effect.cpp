#include "missions/type_writer_effect.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/ui_text.h"

namespace tf {

void TypeWriterEffect::ShowText(const std::string& text, UiText* label) {
    Text = label;
    StopAllRoutines();
    fullText = text;
    currentText.clear();
    // Room for the whole line now, so typing it allocates nothing more.
    currentText.reserve(fullText.size());
    if (label) label->text.reserve(fullText.size());
    TypingSound(true);
    StartRoutine(Type());
}

Routine TypeWriterEffect::Type() {
    typing_ = true;
    std::size_t n = fullText.size();
    for (std::size_t i = 0; i <= n; ++i) {
        // Never cut a UTF-8 character in two: its continuation bytes come with it.
        while (i < n && (static_cast<unsigned char>(fullText[i]) & 0xC0) == 0x80) ++i;
        currentText.assign(fullText, 0, i);
        if (UiText* label = Text.get()) label->text.assign(currentText);
        co_await WaitSeconds(delay);
    }
    typing_ = false;
    TypingSound(false);
}

void TypeWriterEffect::TypingSound(bool on) {
    if (auto* sound = GetComponent<AudioSource>()) sound->SetEnabled(on);
}

}  // namespace tf
