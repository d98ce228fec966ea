#include "missions/type_writer_effect.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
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
    const std::size_t n = fullText.size();
    // Characters are due at start + i × delay; waiting for each due time (instead of a fresh
    // delay after each resume) keeps frame rounding from stretching the line.
    const double start = Time::time();
    std::size_t i = 0;
    for (;;) {
        std::size_t due =
            delay > 0 ? static_cast<std::size_t>((Time::time() - start) / delay + 1e-4) : n;
        i = std::max(i, std::min(due, n));
        // Never cut a UTF-8 character in two: its continuation bytes come with it.
        while (i < n && (static_cast<unsigned char>(fullText[i]) & 0xC0) == 0x80) ++i;
        currentText.assign(fullText, 0, i);
        if (UiText* label = Text.get()) label->text.assign(currentText);
        if (i >= n) break;
        // (A hair early, so 0.1 s in floats still lands on the tenth.)
        co_await WaitSeconds(
            static_cast<float>(start + (i + 1) * double(delay) - Time::time() - 1e-5));
    }
    typing_ = false;
    TypingSound(false);
}

void TypeWriterEffect::TypingSound(bool on) {
    if (auto* sound = GetComponent<AudioSource>()) sound->SetEnabled(on);
}

}  // namespace tf
