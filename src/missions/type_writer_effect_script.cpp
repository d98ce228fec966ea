/*
 * Turns elapsed time into a word count on every WriteText call and cuts fullText to that many
 * words. The label is looked up again through dialogueHandling each time, and without one the text
 * is still returned.
 */
#include "missions/type_writer_effect_script.h"

#include "missions/dialogue_handling.h"
#include "platform/core/time.h"
#include "platform/ui/ui_text.h"

namespace tf {

void TypeWriterEffectScript::OnStart() { dialogueHandling = GetComponent<DialogueHandling>(); }

std::string TypeWriterEffectScript::FirstWords(const std::string& text, int n, bool* whole) {
    *whole = false;
    if (n <= 0) return {};
    // With n = 2, "Hold the line" is cut at its second space to "Hold the". With n = 3 no third
    // space comes, so the whole text is returned and *whole is set.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') --n;
        if (n <= 0) return text.substr(0, i);
    }
    *whole = true;
    return text;
}

std::string TypeWriterEffectScript::WriteText() {
    timeElapsed += Time::deltaTime();
    bool whole = false;
    // The cast drops the fraction: at 2 words per second, 1.6 s gives 3 words, and nothing shows
    // before 0.5 s.
    std::string shown =
        FirstWords(fullText, static_cast<int>(timeElapsed * wordsPerSecond), &whole);
    UiText* label = nullptr;
    if (dialogueHandling && dialogueHandling->TextObj)
        label = dialogueHandling->TextObj->GetComponent<UiText>();
    if (whole && Erasebool) {
        Erasebool = false;
        timeElapsed = 0;
        if (label) label->text.clear();
    }
    if (label) label->text = shown;
    return shown;
}

}  // namespace tf
