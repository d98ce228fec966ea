// The controls and display page as the menu ships it (the template inside the settings page):
// reached by taps, its controls bound to their keys, its cards switching and closing.
#include "core/preference_keys.h"
#include "frontend/controls_display_script.h"
#include "menu_fixture.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

class ControlsPage : public MenuScene {};

TEST_F(ControlsPage, OpensOverTheSettingsCardAndEveryTappedControlWritesItsKey) {
    Write(pref::kPanelNumber, pref::kPanelMainMenu);
    Open();
    const std::string page = "Canvas/SettingPanel/Controls";
    Tap("Canvas/MainMenuPanel/SettingsButton");
    Tap("Canvas/SettingPanel/Card/Controls");
    EXPECT_TRUE(Shown(page + "/Display"));
    EXPECT_FALSE(Shown("Canvas/SettingPanel/Card"));

    Tap(page + "/Display/InvertY");
    Tap(page + "/Display/Subtitles");
    Tap(page + "/Display/Fullscreen");
    Tap(page + "/Display/Vsync");
    Tap(page + "/Display/Crosshair");
    Tap(page + "/Display/FpsCap");
    EXPECT_EQ(Read(pref::kInvertY), 1);
    EXPECT_TRUE(Input::invertY());
    EXPECT_EQ(Read(pref::kSubtitles), 1);
    EXPECT_EQ(Read(pref::kFullscreen), 1);
    EXPECT_EQ(Read(pref::kVsync), 0);
    EXPECT_EQ(Read(pref::kCrosshairColour), 1);
    EXPECT_EQ(Read(pref::kFpsCap), 30);
    EXPECT_EQ(Get<UiText>(page + "/Display/FpsCap/Label")->text, "30 fps");
    Tap(page + "/Display/UiScale/Track");  // the middle of the track
    EXPECT_NEAR(Read(pref::kUiScale), 0.975f, 0.02f);
    EXPECT_NEAR(Canvas::userScale(), 0.975f, 0.02f);

    Tap(page + "/Display/Keys");
    EXPECT_TRUE(Shown(page + "/Keys"));
    EXPECT_EQ(Get<UiText>(page + "/Keys/Row8/Key/Label")->text, "C / GamepadB");
    Tap(page + "/Keys/Row8/Key");
    EXPECT_EQ(Get<ControlsDisplayScript>(page)->waitingSlot, 8);
    Tap(page + "/Keys/Row8/Key");  // the same row again cancels
    EXPECT_EQ(Get<ControlsDisplayScript>(page)->waitingSlot, -1);
    Tap(page + "/Keys/Back");
    Tap(page + "/Display/Back");
    EXPECT_FALSE(Shown(page));
    EXPECT_TRUE(Shown("Canvas/SettingPanel/Card"));
}

}  // namespace
}  // namespace tf::test
