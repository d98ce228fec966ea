/*
 * Runs a strip of missions on two cards that swap roles with each step. An arrow press moves
 * Counter, fills the card that is off centre, then slides both cards and flips
 * FirstButtonAtCenter. Incoming and Outgoing depend on that flag, so content has to be set before
 * the flip. Number labels and arrow visibility are finished by scheduled calls, which use the
 * method names registered in Describe.
 */
#include "frontend/stages_selection_with_animation.h"

#include <algorithm>

#include "core/preference_keys.h"
#include "frontend/card_slide.h"
#include "frontend/menu_click.h"
#include "missions/type_writer_effect.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

namespace {

// These values are child positions in the card's hierarchy, so reordering a card's children breaks
// the lookups.
enum CardChild { kPicture = 0, kObjective = 1, kBadge = 2, kLock = 3, kName = 4 };

// Gives null for a missing card or one with too few children, so lookups can be chained without
// checks in between. The index must not be negative.
SceneObject* Child(SceneObject* card, int index) {
    if (!card || index >= card->transform().childCount()) return nullptr;
    return &card->transform().GetChild(index)->object();
}

template <class T>
T* ChildComponent(SceneObject* card, int index) {
    SceneObject* c = Child(card, index);
    return c ? c->GetComponent<T>() : nullptr;
}

// Goes two levels down, card to badge to label; a missing badge passes through the second Child
// call as null.
UiText* NumberText(SceneObject* card) {
    SceneObject* badge = Child(card, kBadge);
    SceneObject* label = Child(badge, 0);
    return label ? label->GetComponent<UiText>() : nullptr;
}

// Indexed by strip position. NumberLabel checks against pref::kMissionCount, so this table needs
// at least that many entries.
constexpr const char* kLabels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

}  // namespace

// Searches downwards, so the highest completed mission wins even if earlier ones are not done.
// With missions 1 to 3 completed it returns 3, the position of mission 4.
int StagesSelectionWithAnimation::OpeningPosition() {
    for (int k = pref::kMissionCount - 1; k >= 1; --k)
        if (pref::IsLevelCompleted(k)) return k;
    return 0;
}

const char* StagesSelectionWithAnimation::NumberLabel(int counter) {
    return counter >= 0 && counter < pref::kMissionCount ? kLabels[counter] : kLabels[0];
}

int StagesSelectionWithAnimation::last() const {
    // The size is cast to int before subtracting: an empty list gives -1, which max raises to 0,
    // whereas unsigned arithmetic would wrap round to a huge number.
    return std::max(0, static_cast<int>(StagesTextures.size()) - 1);
}

void StagesSelectionWithAnimation::OnStart() {
    if (!typeWriterEffect) typeWriterEffect = object().GetComponent<TypeWriterEffect>();
    Schedule("NumberOfChaper", 0.4f);
    // OpeningPosition yields 0 or a position whose preceding mission is completed, so the opening
    // card needs no lock.
    SetShown(Child(FirstButton.get(), kLock), false);
    // A picture list shorter than the campaign keeps the strip on its own last card.
    Counter = std::min(OpeningPosition(), last());
    if (auto* first = FirstButton ? FirstButton->GetComponent<CardSlide>() : nullptr)
        first->Place(0);
    // The second card waits off centre at its own distance until the first arrow press brings it
    // in.
    if (auto* second = SecondButton ? SecondButton->GetComponent<CardSlide>() : nullptr)
        second->Place(second->distance);
    // Sets which card is central; Incoming then returns the second card for the first step.
    Formation = FirstButtonAtCenter = true;
    ShowOn(FirstButton.get(), Counter);
    if (UiText* t = ChildComponent<UiText>(SecondButton.get(), kObjective)) t->SetEnabled(false);
    // The arrows offer only the moves there are: none back from the first mission, none on
    // from the last.
    SetShown(PreviousButton.get(), Counter > 0);
    SetShown(NextButton.get(), Counter < last());
}

// Fills one card for a strip position. Each list is checked against its own length, so a short or
// empty one never causes a read past its end, and a missing child is skipped.
void StagesSelectionWithAnimation::ShowOn(SceneObject* card, int counter) {
    if (counter < 0) return;
    std::size_t i = static_cast<std::size_t>(counter);
    if (UiImage* pic = ChildComponent<UiImage>(card, kPicture); pic && i < StagesTextures.size())
        pic->SetSprite(StagesTextures[i]);
    if (UiText* name = ChildComponent<UiText>(card, kName); name && i < StagesNames.size())
        name->SetText(StagesNames[i]);
    UiText* objective = ChildComponent<UiText>(card, kObjective);
    if (!objective) return;
    // Needed because the objective was switched off when this card last left the centre, or at
    // start for the second card.
    objective->SetEnabled(true);
    if (i >= StagesObjectiveText.size()) {
        // Cards are reused, so without this the objective of an earlier mission would stay on
        // show.
        objective->SetText("");
    } else if (typeWriterEffect) {
        typeWriterEffect->ShowText(StagesObjectiveText[i], objective);
    } else {
        objective->SetText(StagesObjectiveText[i]);
    }
}

// Steps forward and stops at the end: with last() at 9, going from 8 to 9 hides the next arrow.
// The previous arrow is shown because there is now a card behind.
void StagesSelectionWithAnimation::NextButtonFunc() {
    MenuClick();
    DeactiveButton();
    Counter += 1;
    if (Counter >= last()) {
        Counter = last();
        SetShown(NextButton.get(), false);
    } else {
        SetShown(NextButton.get(), true);
    }
    SetShown(PreviousButton.get(), true);
    // Must come before Slide, which flips the flag that decides which card is filled.
    LevelButtonHandling(Counter);
    Slide("CenterToRight", "LeftToCenter");
}

// Mirror of NextButtonFunc: going from 1 to 0 hides the previous arrow, and the cards play the
// opposite pair of animations.
void StagesSelectionWithAnimation::PreviousButtonFunc() {
    MenuClick();
    DeactiveButton();
    Counter -= 1;
    if (Counter <= 0) {
        Counter = 0;
        SetShown(PreviousButton.get(), false);
    } else {
        SetShown(PreviousButton.get(), true);
    }
    SetShown(NextButton.get(), true);
    LevelButtonHandling(Counter);
    Slide("CenterToLeft", "RightToCenter");
}

void StagesSelectionWithAnimation::Slide(const char* leaving, const char* entering) {
    if (auto* out = Outgoing() ? Outgoing()->GetComponent<CardSlide>() : nullptr)
        out->Play(leaving);
    if (auto* in = Incoming() ? Incoming()->GetComponent<CardSlide>() : nullptr) in->Play(entering);
    // Flipped only after both animations have started, because Outgoing and Incoming read it.
    // Formation is kept equal to it.
    FirstButtonAtCenter = !FirstButtonAtCenter;
    Formation = FirstButtonAtCenter;
}

// Prepares both cards for a step while the old roles still hold: the leaving card loses its
// objective text, and the entering one gets its lock state and content.
void StagesSelectionWithAnimation::LevelButtonHandling(int counter) {
    LockUnlockHandling(counter);
    Schedule("NumberOfChaper", 0.4f);
    if (UiText* t = ChildComponent<UiText>(Outgoing(), kObjective)) t->SetEnabled(false);
    ShowOn(Incoming(), counter);
}

void StagesSelectionWithAnimation::LockUnlockHandling(int counter) {
    SceneObject* lock = Child(Incoming(), kLock);
    if (counter == 0) {
        SetShown(lock, false);
    } else if (counter >= 1 && counter < pref::kMissionCount) {
        // Mission counter + 1 sits at this position, so the lock depends on mission counter:
        // position 4 is unlocked once mission 4 is completed. LevelButtonHandler::PlayableMission
        // applies the same rule and must stay in agreement.
        SetShown(lock, !pref::IsLevelCompleted(counter));
    }
}

// Reads Counter when it runs, not when it was scheduled, so it shows the latest position. Both
// cards get the label, so it does not matter which one is central by then.
void StagesSelectionWithAnimation::NumberOfChaper() {
    const char* label = NumberLabel(Counter);
    for (SceneObject* card : {FirstButton.get(), SecondButton.get()})
        if (UiText* t = NumberText(card)) t->SetText(label);
}

void StagesSelectionWithAnimation::SetArrowAlpha(float alpha) {
    UiImage* prev = PreviousButton ? PreviousButton->GetComponent<UiImage>() : nullptr;
    // The previous arrow's colour, or white without one, is used for both arrows; only the alpha
    // is replaced.
    Color c = prev ? prev->color : Color{1, 1, 1, 1};
    c.a = alpha;
    for (SceneObject* arrow : {PreviousButton.get(), NextButton.get()})
        if (UiImage* img = arrow ? arrow->GetComponent<UiImage>() : nullptr) img->color = c;
}

// Hides the arrows through alpha for 1 s and leaves their active flags alone, since those record
// whether a move in that direction exists.
void StagesSelectionWithAnimation::DeactiveButton() {
    SetArrowAlpha(0);
    Schedule("ActiveButton", 1.0f);
}

void StagesSelectionWithAnimation::ActiveButton() { SetArrowAlpha(1); }

// NumberOfChaper and ActiveButton are also scheduled by these names, so a rename has to cover the
// Schedule calls too.
void StagesSelectionWithAnimation::Describe(TypeInfo<StagesSelectionWithAnimation>& t) {
    using S = StagesSelectionWithAnimation;
    t.Field("FirstButton", &S::FirstButton)
        .Field("SecondButton", &S::SecondButton)
        .Field("StagesTextures", &S::StagesTextures)
        .Field("StagesObjectiveText", &S::StagesObjectiveText)
        .Field("StagesNames", &S::StagesNames)
        .Field("PreviousButton", &S::PreviousButton)
        .Field("NextButton", &S::NextButton)
        .Field("Formation", &S::Formation)
        .Field("FirstButtonAtCenter", &S::FirstButtonAtCenter)
        .Field("typeWriterEffect", &S::typeWriterEffect)
        .Static("Counter", &S::Counter)
        .Operation("NextButtonFunc", &S::NextButtonFunc)
        .Operation("PreviousButtonFunc", &S::PreviousButtonFunc)
        .Operation("LevelButtonHandling", &S::LevelButtonHandling)
        .Operation("LockUnlockHandling", &S::LockUnlockHandling)
        .Operation("NumberOfChaper", &S::NumberOfChaper)
        .Operation("DeactiveButton", &S::DeactiveButton)
        .Operation("ActiveButton", &S::ActiveButton);
}

}  // namespace tf
