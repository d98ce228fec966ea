#pragma once
// Word-by-word typing into the briefing's text box: WriteText, called by its owner each frame,
// shows as many words as wordsPerSecond allows for the time elapsed.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

class DialogueHandling;

class TypeWriterEffectScript : public Behaviour {
public:
    std::string fullText = "The text you want shown on screen with typewriter effect.";
    float wordsPerSecond = 2;
    float timeElapsed = 0;
    Ref<DialogueHandling> dialogueHandling;  // on the same object, found at start
    bool Erasebool = false;

    // One typing step; returns what the label now shows.
    std::string WriteText();
    void WriteTextStep() { WriteText(); }

    // The first words of `text` for a count of n words: the text up to the n-th space.
    static std::string FirstWords(const std::string& text, int n, bool* whole);

    void OnStart() override;

    static void Describe(TypeInfo<TypeWriterEffectScript>& t) {
        t.Field("fullText", &TypeWriterEffectScript::fullText)
            .Field("wordsPerSecond", &TypeWriterEffectScript::wordsPerSecond)
            .Field("timeElapsed", &TypeWriterEffectScript::timeElapsed)
            .Field("Erasebool", &TypeWriterEffectScript::Erasebool)
            .Operation("WriteText", &TypeWriterEffectScript::WriteTextStep);
    }
};

}  // namespace tf
