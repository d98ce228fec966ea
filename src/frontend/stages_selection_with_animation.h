#pragma once
// The mission strip: ten missions shown one at a time on two cards that take turns sliding
// into the centre, with previous and next arrows. A mission is playable once the one before
// it was completed; mission 1 always is. A card's children, by index: 0 the picture, 1 the
// objective text, 2 the number badge (its child 0 the number label), 3 the lock overlay and,
// when present, 4 the mission's name.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class TypeWriterEffect;

class StagesSelectionWithAnimation : public Behaviour {
public:
    // Strip position (0..9) of the centred card; process-wide, read by LevelButtonHandler.
    static inline int Counter = 0;

    Ref<SceneObject> FirstButton, SecondButton;    // the two cards
    std::vector<std::string> StagesTextures;       // one picture per position; fixes the length
    std::vector<std::string> StagesObjectiveText;  // one objective per position
    std::vector<std::string> StagesNames;          // one mission name per position (optional)
    Ref<SceneObject> PreviousButton, NextButton;   // the arrows
    bool Formation = true;
    bool FirstButtonAtCenter = true;
    Ref<TypeWriterEffect> typeWriterEffect;

    // The position the strip opens on: after the highest completed mission among 1..9.
    static int OpeningPosition();
    // The number label of a strip position: "1".."10"; "1" outside the strip.
    static const char* NumberLabel(int counter);
    // The last strip position (the picture list's length - 1; 0 when it is empty).
    int last() const;

    void NextButtonFunc();
    void PreviousButtonFunc();
    void LevelButtonHandling(int counter);
    void LockUnlockHandling(int counter);
    void NumberOfChaper();
    void DeactiveButton();
    void ActiveButton();

    void OnStart() override;

    static void ResetStatics() { Counter = 0; }
    static void Describe(TypeInfo<StagesSelectionWithAnimation>& t);

private:
    SceneObject* Incoming() const {
        return FirstButtonAtCenter ? SecondButton.get() : FirstButton.get();
    }
    SceneObject* Outgoing() const {
        return FirstButtonAtCenter ? FirstButton.get() : SecondButton.get();
    }
    void ShowOn(SceneObject* card, int counter);
    void Slide(const char* leaving, const char* entering);
    void SetArrowAlpha(float alpha);
};

}  // namespace tf
