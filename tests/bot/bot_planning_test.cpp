// The bot's choices on small hand-made worlds: which enemy it shoots by the mission's rules,
// whom a takedown must keep out of sight of, which grenade targets are a group, the menu's
// arrows, and the saved data it prepares so the missions asked for are open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "bot/autoplay_bot.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/grenade_skill.h"
#include "bot/menu_driver.h"
#include "bot/mission_planner.h"
#include "bot/patrol_forecast.h"
#include "bot/stalk_planner.h"
#include "bot/takedown_skill.h"
#include "core/preference_keys.h"
#include "enemies/path_follow.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/preference_store.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

class BotPlanning : public ::testing::Test {
protected:
    // An enemy standing at (x, 0, z), facing +Z, seen this frame unless said otherwise.
    BotEnemy& Enemy(float x, float z, bool aware = true, bool seen = true) {
        SceneObject& o = scene.CreateObject("Soldier" + std::to_string(world.enemies.size()));
        BotEnemy e;
        e.object = &o;
        e.position = Vec3(x, 0, z);
        e.alive = true;
        e.aware = aware;
        e.visible = seen;
        e.seenAge = seen ? 0 : 5;
        e.distance = glm::length(Vec3(x, 0, z) - world.playerPosition);
        world.enemies.reserve(16);
        world.enemies.push_back(e);
        return world.enemies.back();
    }
    Scene scene{"Test"};
    BotWorld world;
};

TEST_F(BotPlanning, TargetsByTheMissionsRules) {
    Enemy(0, 10);                     // near
    BotEnemy& runner = Enemy(3, 40);  // far, but closest to the escape line
    Enemy(0, 5, true, false);         // nearest, but not seen for seconds
    Enemy(-2, 4).alive = false;       // dead

    const BotEnemy* t = MissionPlanner::PickTarget(world, MissionRules::For(1), nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->position.z, 10) << "the nearest living one in sight";

    world.hasBorder = true;
    world.border = Vec3(0, 1, 50);
    t = MissionPlanner::PickTarget(world, MissionRules::For(8), nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t, &runner) << "the one closest to the border first";
    EXPECT_EQ(MissionPlanner::PickTarget(world, MissionRules::For(3), nullptr), &runner);

    // One shooting at the player comes before one that knows nothing, a little farther.
    world.enemies.clear();
    Enemy(0, 8, false);
    BotEnemy& shooter = Enemy(0, 11, true);
    EXPECT_EQ(MissionPlanner::PickTarget(world, MissionRules::For(1), nullptr), &shooter);
    world.enemies.clear();
    EXPECT_EQ(MissionPlanner::PickTarget(world, MissionRules::For(1), nullptr), nullptr);
}

TEST_F(BotPlanning, ViewConesOfTheSilentNight) {
    BotEnemy& e = Enemy(0, 0);  // faces +Z
    struct Case {
        Vec3 at;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 10}, true},      // straight ahead
        {{8, 0, 8}, true},       // 45° off: inside the 62° half-angle
        {{10, 0, 2}, false},     // beside it
        {{0, 0, -1.3f}, false},  // right behind it, where a takedown starts
        {{0, 0, 40}, false},     // ahead but beyond its sight
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakedownSkill::InCone(e, c.at, 32, 62), c.seen) << c.at.x << " " << c.at.z;
}

// A posted soldier 8 m ahead with his back to the player: the stalk walks up to his back,
// unless a comrade would see the body or the soldier himself faces the player.
TEST_F(BotPlanning, TheStalkReachesABackOnlyWhereNobodyWatches) {
    struct Case {
        const char* what;
        Vec3 victimForward;
        bool watcher;  // a comrade beyond the victim, looking back at him from 8 m
        bool planned;
        bool reached;
    };
    const Case cases[] = {
        {"his back turned", {0, 0, 1}, false, true, true},
        {"his body would be found", {0, 0, 1}, true, true, false},
        {"he faces the player", {0, 0, -1}, false, false, false},
    };
    for (const Case& c : cases) {
        world.enemies.clear();
        world.playerPosition = Vec3(0, 0, -8);
        BotEnemy& victim = Enemy(0, 0, false);
        victim.forward = c.victimForward;
        if (c.watcher) {
            BotEnemy& w = Enemy(0, 8, false);
            w.forward = Vec3(0, 0, -1);
            w.viewRange = 10;  // sees the victim, not the player
        }
        PatrolForecast forecast;
        forecast.Reset(world, 1.0f / 60);
        StalkPlanner planner;
        Vec3 way(0);
        float eta = 0;
        EXPECT_EQ(planner.Search(world, world.enemies[0], forecast, way, eta), c.planned) << c.what;
        EXPECT_EQ(eta <= StalkPlanner::kLayers, c.reached) << c.what;
        if (c.reached) {
            EXPECT_GT(way.z, 0.5f) << c.what << ": walks up to him";
            EXPECT_LE(eta, 6) << c.what << ": 8 m at a walk";
        }
    }
}

// A planner kept from search to search (and from try to try: Reset) plans as a new one: what
// an earlier search left in its stores (the layers it reached, the sight lines it cast, the
// cells it found closed) counts for nothing in the next, run frame by frame as the bot runs it.
// Searches long and short, in windows alike and not, one after another.
TEST_F(BotPlanning, AKeptStalkPlannerPlansAsANewOne) {
    const Vec3 starts[] = {{0, 0, -8}, {3, 0, -5}, {-6, 0, -12}};
    const float headings[] = {0, 0.6f, 3.1f, -1.2f};  // the victim's, about the vertical
    StalkPlanner kept;
    int n = 0;
    for (const bool watcher : {true, false})
        for (const Vec3& start : starts)
            for (const float heading : headings) {
                world.enemies.clear();
                world.playerPosition = start;
                Enemy(0, 0, false).forward = Vec3(std::sin(heading), 0, std::cos(heading));
                if (watcher) {
                    BotEnemy& w = Enemy(0, 8, false);
                    w.forward = Vec3(0, 0, -1);
                    w.viewRange = 10;
                }
                PatrolForecast forecast;
                forecast.Reset(world, 1.0f / 60);
                StalkPlanner fresh;
                Vec3 way(0);
                float eta = 0;
                fresh.Search(world, world.enemies[0], forecast, way, eta);
                if (++n % 3 == 0) kept.Reset();
                kept.Begin(world, world.enemies[0], forecast, start, 0);
                while (!kept.Continue(TakedownSkill::kSearchBudget)) {
                }
                const StalkPlan &a = fresh.plan(), &b = kept.plan();
                ASSERT_EQ(a.found, b.found) << "search " << n;
                ASSERT_EQ(a.any, b.any) << "search " << n;
                ASSERT_EQ(a.layers, b.layers) << "search " << n;
                for (int k = 0; k <= a.layers; ++k)
                    EXPECT_EQ(a.cells[k], b.cells[k]) << "search " << n << ", second " << k;
            }
}

TEST_F(BotPlanning, AGrenadeGoesOnlyAtTwoOrMoreTogetherInThrowingRange) {
    Enemy(-10, 15);
    Enemy(10, 15);
    Vec3 centre(0);
    EXPECT_FALSE(GrenadeSkill::FindGroup(world, centre)) << "two apart are no group";
    Enemy(11, 17);
    ASSERT_TRUE(GrenadeSkill::FindGroup(world, centre));
    EXPECT_NEAR(centre.x, 10.5f, 1e-4f);
    world.enemies.clear();
    Enemy(0, 3);
    Enemy(1, 3);  // too close to throw at
    EXPECT_FALSE(GrenadeSkill::FindGroup(world, centre));
}

TEST_F(BotPlanning, HeldFireAtAHiddenShooterRunsAtHimOnlyWhileHeIsHittingTheBot) {
    // A man 16 m ahead the view keeps losing behind a crate edge: seen now and then, never
    // long enough for a line. Twelve seconds of that, hit or not, on a mission that walks or
    // one fought from a fixed post.
    struct Case {
        const char* what;
        int mission;
        bool hit;
        bool closes;
    } cases[] = {
        {"hit while holding fire", 7, true, true},
        {"held fire, nobody hitting", 7, false, false},
        {"from a fixed post", 5, true, false},
    };
    for (const Case& c : cases) {
        world = BotWorld();
        world.mission = c.mission;
        world.playerFound = true;
        world.magazine = 100;
        world.reserve = 100;
        Enemy(0, 16, true, false).seenAge = 0.2f;
        BotInputWriter input([](const ScriptEvent&) {});
        BotRandom random(3);
        MissionPlanner planner(BotProfile::ForDifficulty(0), random);
        planner.Begin(world);
        bool closed = false;
        for (int frame = 0; frame < 600; ++frame) {
            if (c.hit && frame % 50 == 49) world.health -= 0.05f;
            planner.Step(scene, world, input, 0.02f);
            closed = closed || std::string(planner.activity()) == "closing in";
        }
        EXPECT_EQ(closed, c.closes) << c.what;
    }
}

TEST(MenuDriver, TheStripsArrowsLeadToTheWantedMission) {
    EXPECT_STREQ(MenuDriver::ArrowToward(0, 4), "Canvas/LevelSelection/NextButton");
    EXPECT_STREQ(MenuDriver::ArrowToward(9, 4), "Canvas/LevelSelection/PreviousButton");
    EXPECT_EQ(MenuDriver::ArrowToward(4, 4), nullptr);
    EXPECT_STREQ(MenuDriver::DifficultyButton(1), "Medium");
}

TEST(AutoplaySetup, MissionsBeforeTheOnesAskedForAreOpenedAndSaidSo) {
    struct Case {
        std::vector<int> missions;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {{5}, {1, 2, 3, 4}},
        {{1, 3, 9}, {2, 4, 5, 6, 7, 8}},
        {{1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        PreferenceStore::Install(nullptr);  // a fresh store in memory
        AutoplayConfig config;
        config.missions = c.missions;
        std::ostringstream out;
        AutoplayBot::PrepareStore(config, out);
        for (int m = 1; m <= 10; ++m) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), m) != c.marked.end();
            EXPECT_EQ(pref::IsLevelCompleted(m), marked) << "mission " << m;
        }
        EXPECT_EQ(out.str().find("setup (not play)") != std::string::npos, !c.marked.empty());
    }
    PreferenceStore::Install(nullptr);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// A patrol on a beat (a loop 10 m by 4 m, the silent night's shape) walked by the game's own
// follower: the forecast made at the start holds through its cut corners and late turns.
TEST(PatrolForecast, FollowsThePatrolThroughItsCornersAndTurns) {
    test::TestWorld world;
    SceneObject& group = world.Create("Path");
    const Vec3 corners[] = {{-10, 0, 0}, {-10, 0, 4}, {0, 0, 4}, {0, 0, 0}};
    for (const Vec3& c : corners)
        world.Create("Point", &group.transform()).transform().SetPosition(c);
    SceneObject& soldier = world.Create("Soldier");
    soldier.SetActive(false);
    soldier.transform().SetRotation(LookRotation(Vec3(1, 0, 0)));  // facing away from point 1
    PathFollow& patrol = soldier.AddComponent<PathFollow>();
    patrol.PathFolder = &group.transform();
    patrol.speed = 1.6f;
    soldier.SetActive(true);
    world.Frames(1);
    ASSERT_EQ(patrol.path.size(), 5u);

    BotWorld w;
    BotEnemy e;
    e.object = &soldier;
    e.alive = true;
    auto read = [&] {
        e.position = soldier.transform().position();
        e.forward = soldier.transform().forward();
    };
    read();
    w.enemies.push_back(e);
    PatrolForecast forecast;
    forecast.Reset(w, 1.0f / 60);
    float worstAt = 0, worstTurn = 0;
    for (int half = 1; half <= 60; ++half) {  // 30 s: more than a round of the loop
        world.Frames(30);
        w.time = 0.5f * static_cast<float>(half);
        read();
        const TakedownSkill::Pose p = forecast.At(0, w.time);  // seconds since it was made
        worstAt = std::max(worstAt, glm::distance(p.position, e.position));
        const float cosine = std::clamp(glm::dot(p.forward, glm::normalize(e.forward)), -1.f, 1.f);
        worstTurn = std::max(worstTurn, std::acos(cosine) * 57.3f);
    }
    EXPECT_LT(worstAt, 0.3f) << "metres off his walk";
    EXPECT_LT(worstTurn, 8) << "degrees off his facing";

    // Posted (his patrol off): he stands as he stands.
    patrol.Movement = false;
    read();
    w.enemies[0] = e;
    forecast.Reset(w, 1.0f / 60);
    EXPECT_EQ(forecast.At(0, 10).position, e.position);
}

}  // namespace
}  // namespace tf
