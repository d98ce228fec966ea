// The bootstrap's mission table: what each "LevelSelected" switches, places and sets.
#include <string>

#include "core/preference_keys.h"
#include "mission_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/render_settings.h"
#include "player/button_controller.h"
#include "player/input_handler.h"

namespace tf::test {
namespace {

// Runs the mission bootstrap for one selected number at a time and compares the scene it leaves
// with the values expected for that number. Start() writes the selection and runs the bootstrap,
// so whatever a test spoils, shortens or adds has to be in place before that call. The
// parameterised test walks the table; two further tests cover a mission that brings its own
// lighting and lists too short for the mission chosen.
struct Row {
    int mission;
    int startPoint;  // -1: nothing is switched, placed or set
    int sky;
    int env;  // 1..3
    bool nextWeapon;
};

class MissionTableTest : public MissionTest, public ::testing::WithParamInterface<Row> {};

TEST_P(MissionTableTest, SwitchesPlacesAndSetsAsTheTableSays) {
    const Row r = GetParam();
    // Both statics are set to wrong values first, so the checks for 1 and 0 below can pass only if
    // the bootstrap resets them, even for a mission number it does not know.
    Time::SetTimeScale(0);
    InputHandler::mouse2 = 1;
    Start(r.mission);

    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(terrain->activeSelf());
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(InputHandler::mouse2, 0);
    EXPECT_EQ(ButtonController::NextWeapon, r.nextWeapon);
    const bool known = r.startPoint >= 0;
    // Mission 4 leaves only levels[3] on; an unknown number such as 11 leaves the ten objects as
    // authored, which is on.
    for (int m = 1; m <= 10; ++m)
        EXPECT_EQ(levels[m - 1]->activeSelf(), !known || m == r.mission) << "Level_" << m;
    EXPECT_EQ(group->activeSelf(), known);
    EXPECT_EQ(player->transform().position(), known ? StartPoint(r.startPoint) : Vec3(0));
    const Color sky = RenderSettings::Of(world.scene()).skybox.color;
    EXPECT_FLOAT_EQ(sky.r, known ? SkyShade(r.sky) : RenderSettings::DefaultSky().color.r);
    for (int e = 1; e <= 3; ++e)
        EXPECT_EQ(envs[e - 1]->activeSelf(), known && e == r.env) << "Env" << e;
    // Each special mode switches only its own objects.
    EXPECT_EQ(sniperOff->activeSelf(), r.mission != 3);
    EXPECT_EQ(silencerOff->activeSelf(), r.mission != 9);
    EXPECT_EQ(camera->farClipPlane, r.mission == 5 ? 120 : 1000);
}

// Missions 8 and 10 expect the same start point, sky and environment, so only the level check
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Missions, MissionTableTest,
    ::testing::Values(Row{0, -1, 0, 0, false}, Row{1, 0, 0, 1, false}, Row{2, 1, 1, 2, false},
                      Row{3, 2, 2, 3, true}, Row{4, 3, 3, 3, false}, Row{5, 5, 5, 2, true},
                      Row{6, 6, 4, 1, false}, Row{7, 7, 6, 2, false}, Row{8, 8, 6, 3, false},
                      Row{9, 9, 6, 2, true}, Row{10, 8, 6, 3, false}, Row{11, -1, 0, 0, false},
                      Row{-3, -1, 0, 0, false}),
    [](const ::testing::TestParamInfo<Row>& info) {
        // Test names cannot hold a minus sign, so -3 becomes "Minus3".
        int m = info.param.mission;
        return m < 0 ? "Minus" + std::to_string(-m) : "Mission" + std::to_string(m);
    });

using BootstrapContentTest = MissionTest;

// Mission 9 shares its table sky with the foggy daylight missions; its night comes with its
// content and must survive the bootstrap.
TEST_F(BootstrapContentTest, AMissionsOwnLightingHasTheLastWordOverTheTablesSky) {
    // With its parent off, the light stays inactive in the hierarchy until the bootstrap switches
    // mission 9's object on.
    levels[8]->SetActive(false);
    SceneObject& light = Obj("Sky_Night", true, &levels[8]->transform());
    auto& night = light.AddComponent<SceneLighting>();
    night.skybox.shader = ShaderKind::Sky;
    night.skybox.color = Color{0.02f, 0.03f, 0.07f, 1};
    night.fog.enabled = true;
    Start(9);
    const RenderSettings& settings = RenderSettings::Of(world.scene());
    EXPECT_EQ(settings.skybox, night.skybox);
    EXPECT_TRUE(settings.fog.enabled);
}

TEST_F(BootstrapContentTest, ShortListsAreReportedAndTheRestStillRuns) {
    gm->Player_Positions_AcordToLevel.resize(3);  // mission 10 wants start point 8
    gm->Skybox_According_To_Level.clear();
    LogCapture log;
    Start(10);
    EXPECT_TRUE(levels[9]->activeSelf());
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(player->transform().position(), Vec3(0));
    EXPECT_TRUE(envs[2]->activeSelf());
    EXPECT_TRUE(log.Contains("no start point 8"));
    EXPECT_TRUE(log.Contains("no sky 6"));
}

}  // namespace
}  // namespace tf::test
