// The gameplay scene as authored: every mission starts without a logged problem behind covers
// the character can use; the bootstrap finds what the mission table asks for, on ground the
// navigation mesh covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/preference_keys.h"
#include "missions/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "world_content.h"

namespace tf {
namespace {

class LevelTest : public ::testing::Test {
protected:
    // Loads "Level" for `mission` (0: "LevelSelected" absent), failing on any problem the
    // file or its first `seconds` of play report.
    GameManager& Start(int mission, float seconds = 0.1f) {
        if (mission != 0) Write(pref::kLevelSelected, mission);
        LogCapture log;
        world.Load("Level");
        for (const auto& e : world.TakeProblems()) ADD_FAILURE() << e;
        world.Seconds(seconds);
        for (const auto& line : log.lines()) {
            ADD_FAILURE() << "mission " << mission << ": " << line;
        }
        Physics::WorldOf(world.scene()).SyncTransforms();
        GameManager* gm = GameManager::Instance.get();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    // The authored objects, found through the bootstrap's own references (lookups by name see
    // only active objects).
    static SceneObject& Level(const GameManager& gm, int mission) {
        const Ref<SceneObject>* levels[] = {&gm.Level_1, &gm.Level_2, &gm.Level_3, &gm.Level_4,
                                            &gm.Level_5, &gm.Level_6, &gm.Level_7, &gm.Level_8,
                                            &gm.Level_9, &gm.Level_10};
        EXPECT_TRUE(*levels[mission - 1]) << "Level_" << mission;
        return **levels[mission - 1];
    }

    test::PlayedWorld world{{.systems = 0, .bindings = false}};
};

// Past the special modes' delayed steps (1 s and 2 s), so their objects have been switched.
TEST_F(LevelTest, EveryMissionStartsCleanBehindUsableCovers) {
    for (int mission = 0; mission <= 11; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        GameManager& gm = Start(mission, 2.2f);
        ASSERT_TRUE(gm.TerrainObj);
        EXPECT_TRUE(gm.TerrainObj->activeInHierarchy());
        if (mission < 1 || mission > 10) continue;

        SceneObject& content = Level(gm, mission);
        std::vector<CoverPosition*> covers = world.scene().FindComponents<CoverPosition>();
        int inMission = 0;
        for (CoverPosition* cover : covers) {
            if (!cover->object().transform().IsChildOf(content.transform())) continue;
            ++inMission;
            // (Where covers stand, inside the mission's area, is the campaign test's.)
            test::ExpectCoverUsable(*cover);
        }
        EXPECT_GE(inMission, 3) << "a mission holds a few covers";
    }
}

TEST_F(LevelTest, BootstrapFindsTheMissionsStartSkyEnvironmentAndWalkableGround) {
    test::TempDir cache;
    struct Case {
        int mission, startPoint, sky;
        const char* environment;
    } cases[] = {{1, 0, 0, "Env1"}, {3, 2, 2, "Env3"}, {9, 9, 6, "Env2"}, {10, 8, 6, "Env3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        GameManager& gm = Start(c.mission);
        for (int m = 1; m <= 10; ++m) EXPECT_EQ(Level(gm, m).activeSelf(), m == c.mission) << m;
        for (const SceneObject* env : {gm.Env1.get(), gm.Env2.get(), gm.Env3.get()}) {
            ASSERT_NE(env, nullptr);
            EXPECT_EQ(env->activeSelf(), env->name() == c.environment) << env->name();
        }

        SceneObject& player = *gm.PlayerControls.at(0);
        EXPECT_EQ(player.Path(), "PlayerGroup/Player");
        EXPECT_TRUE(player.activeInHierarchy());
        const Vec3 start = player.transform().position();
        EXPECT_EQ(start, gm.Player_Positions_AcordToLevel.at(c.startPoint));
        // Coarser cells than the game bakes with keep this quick; the ways between the
        // covers are metres wide.
        NavMeshSettings coarse;
        coarse.cellSize = 0.6f;
        coarse.cellHeight = 0.3f;
        NavMesh& nav = NavMesh::Of(world.scene());
        ASSERT_TRUE(nav.BuildFromScene(coarse, cache.path()));
        EXPECT_TRUE(nav.IsPathPossible(start, start + Vec3(0, 0, 25)))
            << "the way forward from the start is blocked";

        // The mission's own light, fog and sky come with its content and have the last word
        // over the table's sky; but for mission 9's night they are the table's.
        SceneLighting* own = nullptr;
        for (SceneLighting* l : world.scene().FindComponents<SceneLighting>())
            if (l->transform().IsChildOf(Level(gm, c.mission).transform())) own = l;
        ASSERT_NE(own, nullptr);
        const Material& sky = RenderSettings::Of(world.scene()).skybox;
        EXPECT_EQ(sky, own->skybox);
        if (c.mission == 9) {
            EXPECT_LT(std::max({sky.color.r, sky.color.g, sky.color.b}), 0.1f) << "a night sky";
        } else {
            EXPECT_EQ(sky, gm.Skybox_According_To_Level.at(c.sky));
        }
        Light* sun = Light::Sun(world.scene());
        ASSERT_NE(sun, nullptr);
        EXPECT_TRUE(sun->transform().IsChildOf(Level(gm, c.mission).transform()));
    }
}

TEST_F(LevelTest, AuthoredTablesAreCompleteAndTheSkiesDiffer) {
    GameManager& gm = Start(0);
    ASSERT_EQ(gm.GameState.size(), 3u);
    for (std::size_t d = 1; d < 3; ++d) {
        EXPECT_GT(gm.GameState[d].FieldOfView, gm.GameState[d - 1].FieldOfView);
        EXPECT_LT(gm.GameState[d].HowManyBulletDamagePlayer,
                  gm.GameState[d - 1].HowManyBulletDamagePlayer)
            << "harder levels hurt the player sooner";
    }
    ASSERT_EQ(gm.Player_Positions_AcordToLevel.size(), 10u);
    ASSERT_EQ(gm.Skybox_According_To_Level.size(), 7u);
    const auto& skies = gm.Skybox_According_To_Level;
    auto gap = [](const Color& a, const Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    for (std::size_t i = 0; i < skies.size(); ++i) {
        EXPECT_EQ(skies[i].shader, ShaderKind::Sky) << i;
        for (std::size_t j = i + 1; j < skies.size(); ++j)
            EXPECT_GT(std::max(gap(skies[i].color, skies[j].color),
                               gap(skies[i].horizonColor, skies[j].horizonColor)),
                      0.1f)
                << "skies " << i << " and " << j << " look alike";
    }

    // Every object the special modes switch is there; those that lose a collider have one.
    auto present = [](const std::vector<Ref<SceneObject>>& list) {
        for (const auto& o : list) EXPECT_TRUE(o) << "a listed object is missing";
        return !list.empty();
    };
    EXPECT_TRUE(present(gm.SniperLevel.Enable) && present(gm.SniperLevel.Disable) &&
                present(gm.SniperLevel.DisableCollider));
    EXPECT_TRUE(present(gm.MachineLevel.Enable) && present(gm.MachineLevel.Disable) &&
                present(gm.MachineLevel.DisableCollider));
    EXPECT_TRUE(present(gm.SilencerLevel.Disable));
    for (const auto* list : {&gm.SniperLevel.DisableCollider, &gm.MachineLevel.DisableCollider})
        for (const auto& o : *list) {
            if (o) {
                EXPECT_NE(o->GetComponent<MeshCollider>(), nullptr) << o->Path();
            }
        }
    EXPECT_TRUE(gm.SniperLevel.JoyStickObj && gm.SniperLevel.WalkOrRun);
    ASSERT_TRUE(gm.MachineLevel.MainCameraObj);
    EXPECT_NE(gm.MachineLevel.MainCameraObj->GetComponent<Camera>(), nullptr);
    EXPECT_TRUE(gm.scopeImage && gm.Slider && gm.Env1 && gm.Env2 && gm.Env3 && gm.TerrainObj);
}

}  // namespace
}  // namespace tf
