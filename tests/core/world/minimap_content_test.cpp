// The minimap as the missions carry it: every mission (and Skirmish, and the proving ground)
// has one on its HUD around the player, turned with the camera; its soldiers, tanks and the
// next objective show on it; and at a desktop's and a wide phone's size it covers no control,
// nor the objectives panel or the escape meter.
#include <gtest/gtest.h>

#include <string>

#include "core/preference_keys.h"
#include "enemies/field_of_view.h"
#include "enemies/tank_field_of_view.h"
#include "missions/dialogue_handling.h"
#include "missions/point_collision.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/services/minimap_graphic.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/ui/ui_system.h"
#include "world_content.h"

namespace tf {
namespace {

// What the map must leave clear, by path: the touch controls and read-outs of the player's HUD
// (shown or not at the start: each is switched on for the check), and the mission's panels.
const char* const kClear[] = {
    "PlayerGroup/Hud/Joystick",          "PlayerGroup/Hud/AimButton",
    "PlayerGroup/Hud/WalkRunButton",     "PlayerGroup/Hud/PrevWeaponButton",
    "PlayerGroup/Hud/NextWeaponButton",  "PlayerGroup/Hud/PickUpButton",
    "PlayerGroup/Hud/StealthKillButton", "PlayerGroup/Hud/SniperSlider",
    "PlayerGroup/Hud/SettingsBack",      "PlayerGroup/Hud/HealthBar",
    "PlayerGroup/Hud/GrenadeButton",     "PlayerGroup/Hud/AmmoCounter",
    "PlayerGroup/Hud/CallOutSubtitle",   "MissionUi/PauseButton",
    "MissionHud/ObjectivesPanel",        "MissionHud/EscapeMeter",
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class MinimapContentTest : public ::testing::Test {
protected:
    void Load(const std::string& scene, int mission) {
        Write(pref::kLevelSelected, mission);
        world.Load(scene);
        for (const auto& e : world.TakeProblems()) ADD_FAILURE() << e;
        world.Seconds(0.5f);
        // Through the briefing, which hides the mission's HUD while it plays.
        for (DialogueHandling* d : world.scene().FindComponents<DialogueHandling>())
            for (std::size_t i = 0; i < d->Text.size(); ++i) d->NextButton();
        world.Frames(2);
    }

    // The one map switched on in the scene, checked for what it follows.
    const MinimapView* TheMap() {
        const MinimapView* found = nullptr;
        for (MinimapView* v : world.scene().FindComponents<MinimapView>()) {
            if (!v->isActiveAndEnabled()) continue;
            EXPECT_EQ(found, nullptr) << "a second map: " << v->object().Path();
            found = v;
        }
        if (!found) return nullptr;
        SceneObject* player = world.scene().Find("PlayerGroup/Player");
        SceneObject* rig = world.scene().Find("PlayerGroup/Camera Rig");
        EXPECT_TRUE(player && found->target.get() == &player->transform());
        EXPECT_TRUE(rig && found->heading.get() == &rig->transform());
        EXPECT_TRUE(found->rotateWithTarget);
        auto* g = found->GetComponent<MinimapGraphic>();
        EXPECT_TRUE(g && g->isActiveAndEnabled());
        EXPECT_FALSE(g && g->raycastTarget);  // the look pad under it keeps its pointers
        return found;
    }

    // Every soldier and tank of `group` (all: the scene's) carries its marker; the map shows those
    // within range (tanks beyond it too, on the rim) and, when there is one, the next objective.
    void ExpectShown(const MinimapView& map, const SceneObject* group, bool objective) {
        auto in = [&](const Behaviour& c) {
            return c.isActiveAndEnabled() &&
                   (!group || c.transform().IsChildOf(group->transform()));
        };
        const auto blips = map.Blips();
        auto shown = [&](const SceneObject& o) {
            for (const auto& b : blips)
                if (&b.marker->object() == &o) return true;
            return false;
        };
        const Vec3 at = map.target->position();
        for (FieldOfView* s : world.scene().FindComponents<FieldOfView>()) {
            if (!in(*s)) continue;
            auto* m = s->GetComponent<MinimapMarker>();
            ASSERT_NE(m, nullptr) << s->object().Path();
            EXPECT_TRUE(m->icon.empty());
            const Vec3 d = s->transform().position() - at;
            if (std::hypot(d.x, d.z) < map.range * 0.95f) {
                EXPECT_TRUE(shown(s->object())) << s->object().Path();
            }
        }
        for (TankFieldOfView* t : world.scene().FindComponents<TankFieldOfView>()) {
            if (!in(*t)) continue;
            auto* m = t->GetComponent<MinimapMarker>();
            ASSERT_NE(m, nullptr) << t->object().Path();
            EXPECT_EQ(m->icon, "tank");
            EXPECT_TRUE(shown(t->object())) << t->object().Path();
        }
        int goals = 0;
        for (const auto& b : blips)
            if (b.icon == "objective" || b.icon == "star") ++goals;
        if (objective) {
            EXPECT_GE(goals, 1);
        }
    }

    // The map's rectangle against everything it must leave clear, at two screen sizes.
    void ExpectClear(const SceneObject* mission) {
        for (const char* path : kClear) {
            std::string p = path;
            if (p.rfind("MissionHud", 0) == 0) {
                if (!mission) continue;
                p = mission->name() + "/" + p;
            }
            if (SceneObject* o = world.scene().Find(p)) o->SetActive(true);
        }
        for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080)}) {
            Input::SetScreenSize(screen);
            UiSystem::LayoutScene(world.scene(), screen);
            const MinimapView* map = TheMap();
            ASSERT_NE(map, nullptr);
            const UiRect& r = map->GetComponent<RectTransform>()->screenRect();
            EXPECT_GT(r.size().x, screen.y * 0.18f);  // big enough to read
            for (const char* path : kClear) {
                std::string p = path;
                if (p.rfind("MissionHud", 0) == 0) {
                    if (!mission) continue;
                    p = mission->name() + "/" + p;
                }
                SceneObject* o = world.scene().Find(p);
                if (!o || !o->activeInHierarchy()) continue;
                if (auto* rt = o->GetComponent<RectTransform>()) {
                    EXPECT_FALSE(Overlap(r, rt->screenRect()))
                        << p << " at " << screen.x << "x" << screen.y;
                }
            }
        }
    }

    test::PlayedWorld world{{.systems = 0, .bindings = false}};
};

TEST_F(MinimapContentTest, EveryMissionHasAMapShowingItsFightAndCoveringNothing) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("mission " + std::to_string(n));
        Load("Level", n);
        const SceneObject* level = world.scene().Find("Level_" + std::to_string(n));
        ASSERT_NE(level, nullptr);
        const MinimapView* map = TheMap();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->transform().IsChildOf(level->transform()));
        bool points = false;
        for (PointCollision* p : world.scene().FindComponents<PointCollision>())
            points |= p->isActiveAndEnabled() && p->transform().IsChildOf(level->transform());
        ExpectShown(*map, level, points);
        ExpectClear(level);
    }
}

TEST_F(MinimapContentTest, SkirmishAndTheProvingGroundHaveTheMapToo) {
    for (const char* scene : {"Skirmish", "Proving"}) {
        SCOPED_TRACE(scene);
        Load(scene, 1);
        const MinimapView* map = TheMap();
        ASSERT_NE(map, nullptr);
        ExpectShown(*map, nullptr, false);
        ExpectClear(nullptr);
    }
}

}  // namespace
}  // namespace tf
