// The campaign as authored in "Level": every mission is playable on the ground the navigation
// mesh covers (the player starts on it and reaches every soldier and every way point), its
// objectives name things that exist, the area's edge encloses the fight, and the special
// missions put their weapon in hand whatever the weapon shop chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/weapon_manager.h"
#include "core/mission_outcome.h"
#include "core/preference_keys.h"
#include "enemies/field_of_view.h"
#include "enemies/indicator.h"
#include "enemies/path_follow.h"
#include "enemies/soldier_target.h"
#include "missions/dialogue_handling.h"
#include "missions/enemy_count.h"
#include "missions/game_manager.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/point_collision.h"
#include "missions/points_collection.h"
#include "missions/tank_count.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_image.h"
#include "player/free_camera_look.h"
#include "player/input_handler.h"
#include "player/platform_controller.h"
#include "world_content.h"

namespace tf {
namespace {

class CampaignTest : public ::testing::Test {
protected:
    GameManager& Start(int mission, float seconds) {
        Write(pref::kLevelSelected, mission);
        world.Load("Level");
        for (const auto& e : world.TakeProblems()) ADD_FAILURE() << e;
        world.Seconds(seconds);
        Physics::WorldOf(world.scene()).SyncTransforms();
        GameManager* gm = GameManager::Instance.get();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    // The active components of type T inside the mission's group.
    template <typename T>
    std::vector<T*> In(const SceneObject& level) {
        std::vector<T*> out;
        for (T* c : world.scene().FindComponents<T>())
            if (c->transform().IsChildOf(level.transform())) out.push_back(c);
        return out;
    }

    test::PlayedWorld world{{.systems = 0, .bindings = false}};
};

void CollectBelow(Transform& t, std::vector<Transform*>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        out.push_back(t.GetChild(i));
        CollectBelow(*t.GetChild(i), out);
    }
}

std::vector<Transform*> Below(Transform& t) {
    std::vector<Transform*> out;
    CollectBelow(t, out);
    return out;
}

struct Area {
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    bool Encloses(const Vec3& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};

TEST_F(CampaignTest, EveryMissionIsPlayableInsideItsAreaWithObjectivesThatExist) {
    test::TempDir cache;
    NavMeshSettings coarse;  // coarser than the game's cells keep ten bakes quick
    coarse.cellSize = 0.6f;
    coarse.cellHeight = 0.3f;
    for (int mission = 1; mission <= 10; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        GameManager& gm = Start(mission, 0.1f);
        SceneObject* found = world.scene().Find("Level_" + std::to_string(mission));
        ASSERT_NE(found, nullptr);
        SceneObject& level = *found;
        const Vec3 start = gm.PlayerControls.at(0)->transform().position();
        // The soldiers are switched on before the player: they must still know whom to shoot.
        EXPECT_EQ(FieldOfView::PlayerAddress.get(), &gm.PlayerControls.at(0)->transform());

        // The area's edge: walls tagged "BoundaryCollider" on four sides.
        Area area;
        int walls = 0;
        for (Transform* t : Below(level.transform())) {
            if (t->object().tag() != "BoundaryCollider") continue;
            ++walls;
            const Vec3 p = t->position();
            area.x0 = std::min(area.x0, p.x);
            area.x1 = std::max(area.x1, p.x);
            area.z0 = std::min(area.z0, p.z);
            area.z1 = std::max(area.z1, p.z);
        }
        ASSERT_EQ(walls, 4);
        EXPECT_TRUE(area.Encloses(start));

        NavMesh& nav = NavMesh::Of(world.scene());
        ASSERT_TRUE(nav.BuildFromScene(coarse, cache.path()));
        Vec3 onMesh;
        ASSERT_TRUE(nav.ClosestPoint(start, onMesh));
        EXPECT_LT(glm::distance(onMesh, start), 0.5f) << "the start is off the navigation mesh";
        auto reachable = [&](const Vec3& p, const std::string& what) {
            EXPECT_TRUE(area.Encloses(p)) << what << " is outside the area";
            EXPECT_TRUE(nav.IsPathPossible(start, p)) << what << " cannot be reached";
        };

        std::vector<FieldOfView*> soldiers = In<FieldOfView>(level);
        EXPECT_GE(soldiers.size(), 6u);
        for (FieldOfView* s : soldiers) reachable(s->transform().position(), s->object().Path());
        for (PathFollow* patrol : In<PathFollow>(level)) {
            if (!patrol->PathFolder) continue;
            for (Transform* point : Below(*patrol->PathFolder))
                reachable(point->position(), point->object().Path());
        }

        // Every objective names things that exist: soldiers to kill, tanks to destroy, points.
        int objectives = 0;
        for (EnemyCount* count : In<EnemyCount>(level)) {
            ++objectives;
            EXPECT_GE(count->transform().childCount(), 6);
            for (int i = 0; i < count->transform().childCount(); ++i)
                EXPECT_NE(count->transform().GetChild(i)->object().GetComponent<FieldOfView>(),
                          nullptr)
                    << count->transform().GetChild(i)->object().Path() << " is not a soldier";
        }
        for (TankCount* tanks : In<TankCount>(level)) {
            ++objectives;
            EXPECT_GE(tanks->transform().childCount(), 2);
            for (Transform* t : Below(tanks->transform()))
                if (t->object().tag() == "Tank") {
                    // A tank is solid: the player must get within a rocket's easy range of it.
                    Vec3 toStart = start - t->position();
                    toStart.y = 0;
                    reachable(t->position() + glm::normalize(toStart) * 4.5f, t->object().Path());
                }
        }
        for (PointsCollection* chain : In<PointsCollection>(level)) {
            ++objectives;
            ASSERT_FALSE(chain->Points.empty());
            for (const auto& p : chain->Points) {
                ASSERT_TRUE(p) << chain->object().Path() << " names a missing point";
                EXPECT_TRUE(p->transform().IsChildOf(level.transform()));
                reachable(p->transform().position(), p->Path());
            }
        }
        EXPECT_GE(objectives, 1) << "nothing to do";

        // The environment's scenery that has no collider (a hill) stays out of the area: the
        // player would walk into its slopes. Its box is taken at 70%, as a round shape's box
        // overshoots it at the corners; what hangs overhead (a camouflage net) is walked under.
        for (const SceneObject* env : {gm.Env1.get(), gm.Env2.get(), gm.Env3.get()}) {
            if (!env || !env->activeSelf()) continue;
            for (MeshRenderer* r : world.scene().FindComponents<MeshRenderer>()) {
                if (!r->transform().IsChildOf(env->transform())) continue;
                bool solid = false;
                for (const Transform* t = &r->transform(); t && !solid; t = t->parent())
                    solid = t->object().GetComponent<Collider>() != nullptr;
                const BoundingBox& b = r->worldBounds();
                if (solid || b.max().y < 0.5f || b.min().y > 1.5f) continue;
                const Vec3 lo = b.center - b.extents * 0.7f, hi = b.center + b.extents * 0.7f;
                EXPECT_FALSE(lo.x < area.x1 && hi.x > area.x0 && lo.z < area.z1 && hi.z > area.z0)
                    << r->object().Path() << " stands in the area and nothing stops the player";
            }
        }
    }
}

TEST_F(CampaignTest, BriefedMissionsOpenOnTheirBriefingWithTheTouchControlsLive) {
    for (int mission = 1; mission <= 10; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        GameManager& gm = Start(mission, 0.1f);
        SceneObject* level = world.scene().Find("Level_" + std::to_string(mission));
        ASSERT_NE(level, nullptr);
        const bool briefed =
            mission == 1 || mission == 3 || mission == 6 || mission == 9 || mission == 10;
        EXPECT_EQ(In<DialogueHandling>(*level).size(), briefed ? 1u : 0u);
        // The briefing hides the HUD; the player still reads the controls the HUD chose.
        SceneObject& player = *gm.PlayerControls.at(0);
        auto* hud = world.scene().FindComponent<PlatformController>(true);
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->Mobile) << "the gameplay scene is authored for touch";
        EXPECT_EQ(player.GetComponent<InputHandler>()->Mobile, hud->Mobile);
        EXPECT_EQ(FreeCameraLook::GetInstance()->Mobile, hud->Mobile);
    }
}

// The special modes' weapon is in hand once the bootstrap's steps ran, whatever the shop chose
// (0: nothing bought; 6 the sniper rifle; 1 the rifle); the other missions carry the shop's.
TEST_F(CampaignTest, SpecialMissionsPutTheirWeaponInHand) {
    struct Case {
        int mission, shop;
        const char* inHand;
        std::size_t carried;
    } cases[] = {{3, 0, "Sniper", 1}, {3, 1, "Sniper", 1},   {5, 6, "MG", 1},
                 {5, 0, "MG", 1},     {9, 6, "Silenced", 1}, {1, 1, "MG", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + ", shop " + std::to_string(c.shop));
        Write(pref::kWeaponSelectedIndex, c.shop);
        Start(c.mission, 2.2f);
        WeaponManager* weapons = WeaponManager::Instance.get();
        ASSERT_NE(weapons, nullptr);
        ASSERT_NE(weapons->currentWeapon, nullptr);
        EXPECT_EQ(weapons->currentWeapon->weaponID, c.inHand);
        EXPECT_EQ(weapons->AvailableWeapons.size(), c.carried);
        EXPECT_TRUE(WeaponManager::MissionWeapon.empty()) << "taken by the player's start";
    }
}

// Whether an objective's HUD marker shows: its ring over the target or its arrow at the edge.
bool Shows(const Indicator& mark) {
    for (const auto* sprite : {mark.OnScreenSprite.get(), mark.OffScreenSprite.get()})
        if (sprite && sprite->object().activeInHierarchy()) return true;
    return false;
}

// The finale's four objectives in the order that used to win it early: the gate and the general
// first. Each marker goes with its target; the mission is won only by the last tank.
TEST_F(CampaignTest, TheFinalesMarksGoWithTheirTargetsAndOnlyTheLastObjectiveWins) {
    Start(10, 0.1f);
    SceneObject* level = world.scene().Find("Level_10");
    ASSERT_NE(level, nullptr);
    // Through the briefing, which hides the markers with the rest of the HUD.
    std::vector<DialogueHandling*> briefing = In<DialogueHandling>(*level);
    ASSERT_EQ(briefing.size(), 1u);
    for (int line = 0; line < 3; ++line) {
        briefing[0]->NextButton();
        world.Seconds(0.1f);
    }
    auto mark = [&](const std::string& name) -> Indicator& {
        SceneObject* o = world.scene().Find("Level_10/Indicators/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Indicator>();
    };
    Indicator& gateMark = mark("RouteMark");
    Indicator& generalMark = mark("GeneralMark");
    Indicator* tankMarks[] = {&mark("Tank1Mark"), &mark("Tank2Mark")};
    for (Indicator* m : {&gateMark, &generalMark, tankMarks[0], tankMarks[1]}) {
        ASSERT_FALSE(m->objects.empty());
        for (const auto& target : m->objects) EXPECT_TRUE(target) << m->object().Path();
        EXPECT_TRUE(Shows(*m)) << m->object().Path() << " marks nothing at the start";
    }
    auto* end = world.scene().FindComponents<GameOverAndCompleteHandler>().at(0);

    SceneObject* gate = world.scene().Find("Level_10/Route/GateSite/Gate");
    ASSERT_NE(gate, nullptr);
    gate->GetComponent<PointCollision>()->Reached(*world.scene().Find("PlayerGroup/Player"));
    world.Seconds(0.1f);
    EXPECT_FALSE(Shows(gateMark)) << "the reached gate is still marked";

    SceneObject* enemies = world.scene().Find("Level_10/Enemies");
    ASSERT_NE(enemies, nullptr);
    for (Transform* t : Below(enemies->transform()))
        if (auto* soldier = t->object().GetComponent<SoldierTarget>()) soldier->HeadShootKill();
    world.Seconds(0.1f);
    EXPECT_FALSE(Shows(generalMark)) << "the dead general is still marked";
    world.Seconds(3);
    EXPECT_EQ(end->outcome, "") << "won with the tanks still standing";

    // What a rocket does to a tank: its hull goes, and the tank counts as destroyed.
    for (int i = 0; i < 2; ++i) {
        SceneObject* body =
            world.scene().Find("Level_10/Tanks/Tank" + std::to_string(i + 1) + "/Body");
        ASSERT_NE(body, nullptr);
        MissionOutcome::TankDestroyed(*body);
        world.scene().Destroy(*body);
        world.Seconds(0.1f);
        EXPECT_FALSE(Shows(*tankMarks[i])) << "destroyed tank " << i + 1 << " is still marked";
        if (i == 0) {
            EXPECT_TRUE(Shows(*tankMarks[1])) << "the other tank's mark went too";
        }
    }
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
}

}  // namespace
}  // namespace tf
