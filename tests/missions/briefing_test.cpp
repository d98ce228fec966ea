// The briefing: typed lines, the camera's shot per line, the HUD hidden and brought back.
#include "missions/camera_positioning_according_to_dialogue.h"
#include "missions/dialogue_handling.h"
#include "missions/register_types.h"
#include "missions/type_writer_effect.h"
#include "missions/type_writer_effect_script.h"
#include "outcome_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "player/platform_controller.h"
#include "player/register_types.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

// Frames of an exact binary length, so scaled time lands on whole tenths without rounding.
constexpr float kDt = 1.0f / 128;

// Sets up the typewriter alone: the label and the typer sit on separate objects, with no dialogue
// or camera, so a failure here points at the typing itself.
class Briefing : public OutcomeTest {
protected:
    Briefing() {
        label = &Obj("Label").AddComponent<UiText>();
        typer = &Obj("Typer").AddComponent<TypeWriterEffect>();
    }
    UiText* label;
    TypeWriterEffect* typer;
};

// Reads the label on both sides of the expected finish. At ten characters a second, 1 s gives 10,
// about 3.95 s must still fall short of 40, and about 4.05 s must show the whole line and end the
// typing.
TEST_F(Briefing, ALineTypesOneCharacterPerTenthOfASecond) {
    const std::string line = "Forty characters of briefing text, typed";
    ASSERT_EQ(line.size(), 40u);
    typer->ShowText(line, label);
    // Starting a line empties the label at once; the first character has to wait for its own tenth
    // of a second.
    EXPECT_EQ(label->text, "");
    world.Seconds(1.0f, kDt);
    EXPECT_EQ(label->text, line.substr(0, 10));
    world.Seconds(2.95f, kDt);
    EXPECT_LT(label->text.size(), 40u);
    world.Seconds(0.1f, kDt);
    EXPECT_EQ(label->text, line);  // all 40 after 4 s
    EXPECT_FALSE(typer->typing());
}

// Half a second leaves the first line about five characters in. The second needs 0.4 s for its
// four, so after a full second any leftover typing of the first line would show up as extra or
// mixed text.
TEST_F(Briefing, ANewLineReplacesOneStillTyping) {
    typer->ShowText("The first line is long enough", label);
    world.Seconds(0.5f, kDt);
    typer->ShowText("Next", label);
    world.Seconds(1.0f, kDt);
    EXPECT_EQ(label->text, "Next");
}

// The object pointers are unset until Build runs, so each test calls Build before it touches any
// of them.
class Dialogue : public OutcomeTest {
protected:
    // Root / Canvas / Panel (DialogueHandling); a camera with one element of shots per line.
    void Build(std::vector<std::string> lines, int firstLineShots = 1) {
        root = &Obj("Briefing");
        SceneObject& canvas = Obj("Canvas", &root->transform());
        // The panel starts inactive so that its components do not start while their references are
        // still empty. Build switches it on after the last field is set.
        SceneObject& panelObj = Obj("Panel", &canvas.transform(), false);
        // The order of these names matters: they become children 0, 1 and 2 of the panel, and the
        // dialogue's image, button and heading are fetched by those indices below.
        for (const char* n : {"Image", "Next", "Heading"}) {
            SceneObject& o = Obj(n, &panelObj.transform());
            o.AddComponent<ClipPlayer>().playAutomatically = false;
            if (std::string(n) == "Next") nextImage = &o.AddComponent<UiImage>();
        }
        SceneObject& textObj = Obj("Text", &panelObj.transform());
        label = &textObj.AddComponent<UiText>();
        camera = &Obj("BriefingCamera", &root->transform());
        SceneObject& shots = Obj("Shots", &root->transform());
        tour = &shots.AddComponent<CameraPositioningAccordingToDialogue>();
        tour->CameraObj = camera;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SceneObject& element = Obj("Line" + std::to_string(i), &shots.transform());
            // Just the first line can have several shots; each later line gets one.
            int n = i == 0 ? firstLineShots : 1;
            // A shot's position spells out which one it is: x is the line and y the shot within
            // it. With two lines and firstLineShots of 3, the shots stand at (0,0,0), (0,1,0),
            // (0,2,0) and (1,0,0), so comparing the camera's position tells exactly which cut was
            // made.
            for (int s = 0; s < n; ++s)
                Obj("Shot", &element.transform())
                    .transform()
                    .SetPosition(Vec3(float(i), float(s), 0));
            tour->DialoguePositions.push_back(&element);
        }
        // The two HUD objects differ on purpose: the minimap carries a Canvas and the joystick
        // does not. The tests expect the first to lose its canvas alone and the second to be
        // switched off whole.
        minimap = &Obj("MiniMapCanvas2D");
        minimapCanvas = &minimap->AddComponent<Canvas>();
        joystick = &Obj("Joystick");
        panelObj.AddComponent<TypeWriterEffect>();
        dialogue = &panelObj.AddComponent<DialogueHandling>();
        dialogue->ImageObj = &panelObj.transform().GetChild(0)->object();
        dialogue->NextButtonObj = &panelObj.transform().GetChild(1)->object();
        dialogue->HeadingObj = &panelObj.transform().GetChild(2)->object();
        dialogue->TextObj = &textObj;
        dialogue->CameraObjPos = &shots;
        // The lines are moved away here, so the loop that makes one shot element per line has to
        // come before this.
        dialogue->Text = std::move(lines);
        // The empty reference in the list checks that hiding and restoring the HUD get past a slot
        // with no object.
        dialogue->ObjectWhichYouWantToDisable = {minimap, joystick, Ref<SceneObject>()};
        dialogue->OkTexture = "ui/briefing/ok.png";
        panelObj.SetActive(true);  // the briefing starts
        world.Frames(1);
    }
    Vec3 CameraAt() const { return camera->transform().position(); }
    SceneObject *root, *camera, *minimap, *joystick;
    Canvas* minimapCanvas;
    UiImage* nextImage;
    UiText* label;
    CameraPositioningAccordingToDialogue* tour;
    DialogueHandling* dialogue;
};

// Walks three lines from start to close. The camera's x follows the line index 0, 1, 2, and three
// presses of Next are needed: two to move on and a third to close.
TEST_F(Dialogue, EachNextCutsToItsLinesShotAndTheLastClosesAndRestoresTheHud) {
    Build({"Ab", "Cd", "Ef"});
    EXPECT_FALSE(minimapCanvas->enabled());
    EXPECT_TRUE(minimap->activeSelf()) << "the minimap stays on; only its canvas is off";
    EXPECT_FALSE(joystick->activeSelf());
    world.Seconds(0.5f);
    EXPECT_EQ(label->text, "Ab");
    EXPECT_EQ(CameraAt(), Vec3(0, 0, 0));
    dialogue->NextButton();
    EXPECT_EQ(CameraAt(), Vec3(1, 0, 0));
    world.Seconds(0.5f);
    EXPECT_EQ(label->text, "Cd");
    dialogue->NextButton();  // lands on the last line
    EXPECT_EQ(CameraAt(), Vec3(2, 0, 0));
    // Landing on the last line does not swap the button picture at once; the swap is pending first
    // and must have happened 1.1 s later.
    EXPECT_TRUE(dialogue->IsScheduled("ChangeTexture"));
    world.Seconds(1.1f);
    EXPECT_EQ(nextImage->sprite, "ui/briefing/ok.png");
    dialogue->NextButton();
    // Closing switches off the briefing's root, not just the panel, and gives back both HUD
    // objects, each in the way it was hidden.
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(minimapCanvas->enabled());
    EXPECT_TRUE(joystick->activeSelf());
}

// A single line is the last one from the start, yet the picture swap is tied to arriving there
// through Next, so it is never scheduled here.
TEST_F(Dialogue, AOneLineBriefingClosesOnTheFirstNextWithoutTheOkPicture) {
    Build({"Go."});
    EXPECT_FALSE(dialogue->IsScheduled("ChangeTexture"));
    dialogue->NextButton();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(dialogue->IsScheduled("ChangeTexture"));
}

// After the press, 0.2 s gives two characters of the new line. A Next that first completed the old
// line, or that kept its typing going, would show something other than "Se".
TEST_F(Dialogue, NextWhileALineIsTypingStartsTheNextLineAtOnce) {
    Build({"A long first line that is still typing", "Second"});
    world.Seconds(0.3f);
    dialogue->NextButton();
    world.Seconds(0.2f);
    EXPECT_EQ(label->text, "Se");
}

// The checks fall at roughly 2.25 s, 2.35 s and 3.35 s, just before the second cut and just after
// the second and third, so a cut that drifts by about a tenth fails.
TEST_F(Dialogue, TheFirstLinesShotsCutAtZeroThenTwoPointThreeAndThreePointThreeSeconds) {
    Build({"One", "Two"}, 3);
    EXPECT_EQ(CameraAt(), Vec3(0, 0, 0));
    world.Seconds(2.25f);
    EXPECT_EQ(CameraAt(), Vec3(0, 0, 0));
    world.Seconds(0.1f);
    EXPECT_EQ(CameraAt(), Vec3(0, 1, 0));
    world.Seconds(1.0f);
    EXPECT_EQ(CameraAt(), Vec3(0, 2, 0));
}

TEST_F(Dialogue, NextCancelsTheFirstLinesTour) {
    Build({"One", "Two"}, 3);
    world.Seconds(1.0f);
    dialogue->NextButton();
    world.Seconds(3.0f);
    EXPECT_EQ(CameraAt(), Vec3(1, 0, 0));
}

TEST_F(Dialogue, ABriefingWithNoLinesClosesAtOnce) {
    Build({});
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(joystick->activeSelf());
}

// In the gameplay scene the briefing awakens before the player's group, which the bootstrap
// switches on in the same awakening: the HUD it hides must still be created first.
TEST(BriefingStart, TheHudItHidesIsCreatedBeforeItIsHidden) {
    TestWorld world;
    // The scene text names a component from each of these two libraries, so both are registered
    // before it is built.
    RegisterPlayerTypes();
    RegisterMissionTypes();
    auto scene = std::make_unique<Scene>("Level");
    const char* text = R"({"objects": [
      {"name": "Briefing", "children": [{"name": "Panel", "components": [
        {"type": "DialogueHandling", "Text": ["Go."], "ObjectWhichYouWantToDisable": ["/Hud"]}]}]},
      {"name": "Hud", "components": [{"type": "PlatformController", "Mobile": true}]}
    ]})";
    // BuildSceneText returns the list of errors, so an empty list means the text was accepted
    // whole.
    ASSERT_TRUE(BuildSceneText(*scene, text, "briefing.json").empty());
    world.engine().SetSceneNow(std::move(scene));
    SceneObject* hud = world.scene().Find("Hud");
    ASSERT_TRUE(hud);
    // The briefing stands first in the scene text and the HUD second, which is the awkward order:
    // the object that hides comes before the one it hides.
    world.Frames(1);
    // The two checks work as a pair. A HUD hidden too early would be inactive but would leave
    // MobileRef unset; one created but never hidden would fail the second check.
    EXPECT_TRUE(PlatformController::MobileRef) << "the HUD's platform switch was created";
    EXPECT_FALSE(hud->activeSelf()) << "and the briefing hides it";
}

// Counts of zero or below give an empty string, and a count beyond the five words, such as 99,
// gives the full text and sets the flag. Four words stop at "want" and leave it false.
TEST(TypeWriterEffectScript, ShowsTheFirstWordsForTheTimeElapsed) {
    struct Case {
        int words;
        const char* shown;
        bool whole;
    } cases[] = {{0, "", false},
                 {-1, "", false},
                 {1, "The", false},
                 {2, "The text", false},
                 {4, "The text you want", false},
                 {99, "The text you want shown", true}};
    for (const Case& c : cases) {
        bool whole = false;
        EXPECT_EQ(TypeWriterEffectScript::FirstWords("The text you want shown", c.words, &whole),
                  c.shown);
        EXPECT_EQ(whole, c.whole) << c.words;
    }
}

}  // namespace
}  // namespace tf::test
