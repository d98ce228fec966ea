// The menu's entry panel for every "PanelNumber", and the navigation between panels.
#include <optional>

#include "core/preference_keys.h"
#include "frontend/canvas_panel_handler.h"
#include "menu_fixture.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

// Covers which panel the menu shows first and how presses lead from one panel to the next.
// EntryPanel stores a panel number, opens the scene and goes through this whole list, so an extra
// panel left showing fails just as a missing one does. Navigation starts on a chosen panel and
// then taps buttons or calls the shared CanvasPanelHandler, reading the result from what is shown,
// the stored mode and the recorded advert calls.
const char* const kPanels[] = {"LoadingPanel",    "MainMenuPanel",   "FreeAndLevel_WeaponSelection",
                               "LevelSelection",  "ModeLevel_Zoo",   "ModeLevel_Mountain",
                               "WeaponSelection", "DifficultyLevel", "HelmetAndArmorPanel"};

struct EntryCase {
    std::optional<int> panelNumber;  // nullopt: the key is absent
    const char* opens;
    bool warned;
};

class EntryPanel : public MenuScene, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryPanel, OpensExactlyItsPanel) {
    const EntryCase& c = GetParam();
    if (c.panelNumber) Write(pref::kPanelNumber, *c.panelNumber);
    // Must exist before Open, since the warning is raised while the menu starts.
    LogCapture log;
    Open();
    for (const char* p : kPanels)
        EXPECT_EQ(Shown(std::string("Canvas/") + p), std::string(p) == c.opens) << p;
    // Compared both ways: a number with a panel of its own must stay silent, and one without must
    // be logged.
    EXPECT_EQ(log.Contains("names no panel of the main menu"), c.warned);
}

// 3 lies between numbers that are in use, so a plain range check would not be enough to find the
// values without a panel.
INSTANTIATE_TEST_SUITE_P(
    EveryValue, EntryPanel,
    ::testing::Values(EntryCase{std::nullopt, "LoadingPanel", false},
                      EntryCase{0, "LoadingPanel", false}, EntryCase{1, "MainMenuPanel", false},
                      EntryCase{2, "FreeAndLevel_WeaponSelection", false},
                      EntryCase{4, "LevelSelection", false}, EntryCase{5, "ModeLevel_Zoo", false},
                      EntryCase{6, "ModeLevel_Mountain", false},
                      // Values no panel answers to fall back on the main menu.
                      EntryCase{3, "MainMenuPanel", true}, EntryCase{7, "MainMenuPanel", true},
                      EntryCase{-1, "MainMenuPanel", true},
                      EntryCase{1 << 30, "MainMenuPanel", true}));

class Navigation : public MenuScene {};

TEST_F(Navigation, MainMenuToStripAndBack) {
    Write(pref::kPanelNumber, pref::kPanelMainMenu);
    Open();
    Tap("Canvas/MainMenuPanel/PlayButton");
    EXPECT_FALSE(Shown("Canvas/MainMenuPanel"));
    EXPECT_TRUE(Shown("Canvas/LevelSelection"));
    Tap("Canvas/LevelSelection/BackButton");
    EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
    EXPECT_FALSE(Shown("Canvas/LevelSelection"));
}

TEST_F(Navigation, WeaponScreenBackAlwaysRunsTheInterstitialEveryThirdOnItsOwnPlacement) {
    Write(pref::kPanelNumber, pref::kPanelMissionStrip);
    Open();
    for (int i = 0; i < 3; ++i) {
        Tap("Canvas/LevelSelection/PlayMission");
        // Stops the test here, because the Back button tapped next lies on this screen.
        ASSERT_TRUE(Shown("Canvas/WeaponSelection"));
        Tap("Canvas/WeaponSelection/BackButton");
        EXPECT_TRUE(Shown("Canvas/LevelSelection"));
        EXPECT_FALSE(Shown("Canvas/WeaponSelection"));
        EXPECT_FALSE(Shown("Canvas/MainMenuPanel"));
    }
    // Closings 1 and 2 ask for placement 0, closing 3 for placement 5.
    EXPECT_EQ(adverts->Only("interstitial"),
              (std::vector<std::string>{"interstitial 0", "interstitial 0", "interstitial 5"}));
    // The count is static and goes up by one for each Back; the expected order above relies on it
    // starting at 0.
    EXPECT_EQ(CanvasPanelHandler::ad_WeaponClose, 3);
}

TEST_F(Navigation, ModePanelsLeadOnAndBackWithoutAFreeModeScene) {
    Write(pref::kPanelNumber, pref::kPanelMode);
    Open();
    Tap("Canvas/FreeAndLevel_WeaponSelection/Box/Mode");
    EXPECT_TRUE(Shown("Canvas/WeaponSelection"));
    EXPECT_FALSE(Shown("Canvas/FreeAndLevel_WeaponSelection"));
    // Called on the handler while the weapon screen is showing; it stores the mode as well as
    // switching the panel.
    CanvasPanelHandler::Instance->ZooLevel();
    EXPECT_EQ(Read(pref::kModeSelected), pref::kModeZoo);
    EXPECT_TRUE(Shown("Canvas/ModeLevel_Zoo"));
    // No "Selection" scene on the build list: back leads to the main menu, not a dead panel.
    Tap("Canvas/ModeLevel_Zoo/Box/Back");
    EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
    EXPECT_FALSE(Shown("Canvas/ModeLevel_Zoo"));
}

}  // namespace
}  // namespace tf::test
