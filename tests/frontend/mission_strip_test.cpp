// The mission strip: where it opens, what is locked, how the cards slide and what Play writes.
#include <vector>

#include "core/preference_keys.h"
#include "frontend/card_slide.h"
#include "frontend/stages_selection_with_animation.h"
#include "menu_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

// Drives the strip on which a mission is picked. Completion keys are stored first, then the menu
// opens directly on the strip, and the tests read the static Counter, the centred card and the
// arrow buttons. Two cards take turns in the centre, so the fixture asks FirstButtonAtCenter which
// one to read before it looks at a label or a lock. Counter starts at zero while labels and
// completion keys count from one, so position 3 is mission 4.
constexpr const char* kStrip = "Canvas/LevelSelection/Strip";
constexpr const char* kFirst = "Canvas/LevelSelection/Strip/FirstButton";
constexpr const char* kSecond = "Canvas/LevelSelection/Strip/SecondButton";

class MissionStrip : public MenuScene {
protected:
    // The keys must be in the store before Open, because the opening position is worked out from
    // them. Keys a test stored earlier are kept, so an empty list does not by itself mean a fresh
    // store.
    void OpenStrip(std::initializer_list<int> completed, int value = 1) {
        for (int m : completed) Prefs::SetInt("Level" + std::to_string(m) + "Completed", value);
        Write(pref::kPanelNumber, pref::kPanelMissionStrip);
        Open();
        world.Seconds(0.5f);  // the number label follows after 0.4 s
    }
    // Needs an open scene: before Open there is no strip for the path to find.
    StagesSelectionWithAnimation& strip() { return *Get<StagesSelectionWithAnimation>(kStrip); }
    std::string Centre() { return strip().FirstButtonAtCenter ? kFirst : kSecond; }
    std::string Label() { return Get<UiText>(Centre() + "/Badge/Number")->text; }
    bool Locked() { return Shown(Centre() + "/Lock"); }
    // 70 frames let the slide end and the delayed number label catch up, so a test can check both
    // straight after the call.
    void Next() { Tap("Canvas/LevelSelection/NextButton", 70); }
    void Previous() { Tap("Canvas/LevelSelection/PreviousButton", 70); }
};

struct OpeningCase {
    std::vector<int> completed;
    int value;  // stored in each completion key
    int position;
    bool previousShown, nextShown;
};

class StripOpening : public MissionStrip, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(StripOpening, OpensAfterTheHighestCompletedMissionUnlocked) {
    const OpeningCase& c = GetParam();
    // An initializer_list cannot be made from a vector, so the keys are written here and OpenStrip
    // adds none.
    for (int m : c.completed) Prefs::SetInt("Level" + std::to_string(m) + "Completed", c.value);
    OpenStrip({});
    // The number of the highest completed mission is also the zero-based position of the one after
    // it: key 5 gives position 5, labelled 6.
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, c.position);
    EXPECT_EQ(Label(), std::to_string(c.position + 1));
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Shown("Canvas/LevelSelection/PreviousButton"), c.previousShown);
    EXPECT_EQ(Shown("Canvas/LevelSelection/NextButton"), c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(
    CompletionKeys, StripOpening,
    ::testing::Values(OpeningCase{{}, 1, 0, false, true},                 // fresh store: mission 1
                      OpeningCase{{1, 2, 3}, 1, 3, true, true},           // mission 4
                      OpeningCase{{5}, 1, 5, true, true},                 // only the highest counts
                      OpeningCase{{1, 2, 3, 4, 5, 6}, 1, 6, true, true},  // mission 7: more follow
                      OpeningCase{{9}, 1, 9, true, false},                // mission 10, the last
                      OpeningCase{{1, 2}, 2, 0, false, true}));           // a 2 is not a completion

TEST_F(MissionStrip, OnlyTheMissionAfterACompletedOneUnlocks) {
    // Mission 1 needs no key, key 1 opens mission 2, and mission 3 stays locked for want of key 2.
    OpenStrip({1});
    ASSERT_EQ(StagesSelectionWithAnimation::Counter, 1);
    Previous();
    EXPECT_EQ(Label(), "1");
    EXPECT_FALSE(Locked());
    Next();
    EXPECT_EQ(Label(), "2");
    EXPECT_FALSE(Locked());
    Next();
    EXPECT_EQ(Label(), "3");
    EXPECT_TRUE(Locked());
}

TEST_F(MissionStrip, CardsTakeTurnsSlidingIntoTheCentre) {
    OpenStrip({});
    // Taken from the card itself, so the checks hold for whatever distance the scene gives it.
    const float away = Get<CardSlide>(kSecond)->distance;
    auto x = [&](const char* card) { return Get<RectTransform>(card)->anchoredPosition.x; };
    EXPECT_EQ(x(kFirst), 0);
    EXPECT_EQ(x(kSecond), away);
    Next();  // the first card leaves to the right, the second comes in from the left
    EXPECT_FALSE(strip().FirstButtonAtCenter);
    EXPECT_FALSE(strip().Formation);
    EXPECT_EQ(x(kSecond), 0);
    EXPECT_EQ(x(kFirst), away);
    Previous();  // and back: the second leaves to the left, the first comes in from the right
    EXPECT_TRUE(strip().FirstButtonAtCenter);
    EXPECT_EQ(x(kFirst), 0);
    // The sign tells which way a card left: +away after Next, -away after Previous.
    EXPECT_EQ(x(kSecond), -away);
    // The centred card shows its mission; the one off-screen has its objective switched off.
    EXPECT_TRUE(Get<UiText>(std::string(kFirst) + "/Objective")->enabled());
    EXPECT_FALSE(Get<UiText>(std::string(kSecond) + "/Objective")->enabled());
}

TEST_F(MissionStrip, StopsAtBothEnds) {
    OpenStrip({});
    // Called directly, since the button is hidden at this end and Tap would fail the test on it.
    strip().PreviousButtonFunc();
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 0);
    EXPECT_FALSE(Shown("Canvas/LevelSelection/PreviousButton"));
    // Nine steps reach the last position, so the remaining three calls must leave Counter at 9.
    for (int i = 0; i < 12; ++i) strip().NextButtonFunc();
    EXPECT_EQ(StagesSelectionWithAnimation::Counter, 9);
    EXPECT_FALSE(Shown("Canvas/LevelSelection/NextButton"));
    EXPECT_TRUE(Shown("Canvas/LevelSelection/PreviousButton"));
    world.Seconds(0.5f);
    EXPECT_EQ(Label(), "10");
}

TEST_F(MissionStrip, TheObjectiveIsTypedOut) {
    OpenStrip({});
    Next();
    Previous();
    UiText* objective = Get<UiText>(Centre() + "/Objective");
    const std::string& full = strip().StagesObjectiveText[0];
    // Coming back to the first card starts its text anew, and the typing is still under way once
    // the slide has settled.
    EXPECT_LT(objective->text.size(), full.size());
    world.Seconds(3.0f);
    EXPECT_EQ(objective->text, full);
}

TEST_F(MissionStrip, PlayOnALockedCardOnlyClicks) {
    OpenStrip({});
    Next();
    ASSERT_TRUE(Locked());
    Tap("Canvas/LevelSelection/PlayMission");
    // HasKey is asked instead of reading a value, because a read could not tell an unwritten key
    // from one that holds its default.
    EXPECT_FALSE(Prefs::HasKey("LevelSelected"));
    EXPECT_FALSE(Prefs::HasKey("LevelName"));
    EXPECT_TRUE(Shown("Canvas/LevelSelection"));
    EXPECT_FALSE(Shown("Canvas/WeaponSelection"));
}

TEST_F(MissionStrip, PlayWritesTheMissionAndOpensTheWeaponScreen) {
    OpenStrip({1, 2, 3, 4, 5, 6, 7, 8, 9});
    Tap("Canvas/LevelSelection/PlayMission");
    // The number handed over counts from one: position 9 is written as mission 10.
    EXPECT_EQ(Read(pref::kLevelSelected), 10);
    // Missions 1 and 10 hand over the same scene name; only the number tells them apart.
    EXPECT_EQ(Read(pref::kLevelName), "Level");
    EXPECT_FALSE(Shown("Canvas/LevelSelection"));
    EXPECT_TRUE(Shown("Canvas/WeaponSelection"));
}

}  // namespace
}  // namespace tf::test
