// The drawn minimap: blips land where the model puts them, the map turns with the view and
// the arrow with the player, out-of-range objectives sit inside the rim, and content naming
// an icon the map does not know is reported.
#include <gtest/gtest.h>

#include "platform/services/minimap_graphic.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/services/register_types.h"
#include "platform/ui/register_types.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// A 200-unit map in the bottom-left corner of a 1280 × 720 canvas (centre 200, 200), range 50,
// around a player; the camera rig turns the map.
const char* kScene = R"({"objects": [
  {"name": "Player"},
  {"name": "Rig"},
  {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Map", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [200, 200]},
      {"type": "MinimapView", "target": "/Player", "heading": "/Rig", "range": 50, "radiusPixels": 90},
      {"type": "MinimapGraphic", "rimWidth": 3}]}]},
  {"name": "Enemy", "components": [{"type": "MinimapMarker", "color": [0.2, 0.4, 0.6, 1], "size": 10, "offScreenSize": 0}]},
  {"name": "Goal", "components": [{"type": "MinimapMarker", "icon": "objective", "color": [0.9, 0.7, 0.1, 1], "size": 16, "offScreenSize": 12}]}
]})";

const Vec2 kCentre(200, 200);
constexpr float kInner = 97;  // the map's radius inside the rim (3 units), in pixels

class MinimapDrawing : public ::testing::Test {
protected:
    MinimapDrawing() {
        RegisterUiTypes();
        RegisterServicesTypes();
        auto errors = test::BuildSceneText(world.scene(), kScene, "minimap.json");
        EXPECT_TRUE(errors.empty()) << errors.front();
        world.Frames(1);
    }
    Transform& Get(const char* name) { return world.scene().Find(name)->transform(); }
    void Draw() { UiSystem::BuildDrawList(world.scene(), {1280, 720}, list); }
    // The vertices drawn in a colour, as offsets from the map's centre.
    std::vector<Vec2> Drawn(const Color& c) const {
        std::vector<Vec2> out;
        const std::uint32_t rgba = UiDrawList::PackColor(c);
        for (const UiVertex& v : list.vertices())
            if (v.rgba == rgba) out.push_back(Vec2(v.x, v.y) - kCentre);
        return out;
    }
    static Vec2 Middle(const std::vector<Vec2>& pts) {
        Vec2 sum(0);
        for (Vec2 p : pts) sum += p;
        return pts.empty() ? Vec2(0) : sum / float(pts.size());
    }
    test::TestWorld world;
    UiDrawList list;
    const Color enemy{0.2f, 0.4f, 0.6f, 1}, goal{0.9f, 0.7f, 0.1f, 1}, arrow{1, 1, 1, 1};
};

TEST_F(MinimapDrawing, BlipsSitWhereTheirMarkersAreAroundTheView) {
    struct Case {
        const char* what;
        float viewYaw;  // the rig's yaw: the map turns with it
        Vec3 enemyAt;
        Vec2 onMap;  // where the blip's centre must be, pixels from the map's centre
    };
    const float k = kInner / 50;  // pixels per metre
    const Case cases[] = {
        {"to the right", 0, {20, 0, 0}, {20 * k, 0}},
        {"ahead", 0, {0, 0, 20}, {0, 20 * k}},
        {"behind and left", 0, {-10, 0, -30}, {-10 * k, -30 * k}},
        {"to the right of a view turned right is ahead", 90, {20, 0, 0}, {0, 20 * k}},
        {"ahead of a view turned right is on the left", 90, {0, 0, 20}, {-20 * k, 0}},
        {"behind a view turned round is ahead", 180, {0, 0, -25}, {0, 25 * k}},
    };
    for (const Case& c : cases) {
        Get("Rig").SetEulerAngles({0, c.viewYaw, 0});
        Get("Enemy").SetPosition(c.enemyAt);
        Get("Goal").SetPosition({0, 0, 10});
        Draw();
        const std::vector<Vec2> dot = Drawn(enemy);
        ASSERT_FALSE(dot.empty()) << c.what;
        const Vec2 m = Middle(dot);
        EXPECT_NEAR(m.x, c.onMap.x, 1.0f) << c.what;
        EXPECT_NEAR(m.y, c.onMap.y, 1.0f) << c.what;
        for (Vec2 p : dot) EXPECT_LE(glm::length(p - m), 5.01f) << c.what;  // a 10-unit dot
    }
}

TEST_F(MinimapDrawing, ObjectivesOutOfRangeSitInsideTheRimAndSoldiersVanish) {
    Get("Enemy").SetPosition({0, 0, 80});  // out of range, no rim size: not drawn
    Get("Goal").SetPosition({300, 0, 0});  // far to the right
    Draw();
    EXPECT_TRUE(Drawn(enemy).empty());
    const std::vector<Vec2> pin = Drawn(goal);
    ASSERT_FALSE(pin.empty());
    for (Vec2 p : pin) {
        EXPECT_GT(p.x, kInner * 0.75f);             // on the right, at the rim...
        EXPECT_LE(glm::length(p), kInner + 3.01f);  // ...and not past it
        EXPECT_LT(std::abs(p.y), 12.0f);
    }
    // Back in range it is drawn at its own size where it is.
    Get("Goal").SetPosition({25, 0, 0});
    Draw();
    EXPECT_NEAR(Middle(Drawn(goal)).x, kInner / 2, 1.0f);
}

TEST_F(MinimapDrawing, ObjectivesDrawOverSoldiersAndBlipsAtTheEdgeStayInside) {
    // The soldier switched on after the objective, on the same spot near the edge of range.
    SceneObject& soldier = *world.scene().Find("Enemy");
    soldier.SetActive(false);
    soldier.SetActive(true);
    Get("Enemy").SetPosition({0, 0, 49.5f});
    Get("Goal").SetPosition({0, 0, 49.5f});
    Draw();
    const std::uint32_t red = UiDrawList::PackColor(enemy), gold = UiDrawList::PackColor(goal);
    std::size_t lastRed = 0, firstGold = list.vertices().size();
    for (std::size_t i = 0; i < list.vertices().size(); ++i) {
        if (list.vertices()[i].rgba == red) lastRed = i;
        if (list.vertices()[i].rgba == gold) firstGold = std::min(firstGold, i);
    }
    EXPECT_LT(lastRed, firstGold);
    for (const Color& c : {enemy, goal})
        for (Vec2 p : Drawn(c)) EXPECT_LE(glm::length(p), kInner);
}

TEST_F(MinimapDrawing, TheArrowShowsWhereThePlayerFacesOnTheTurnedMap) {
    struct Case {
        float viewYaw, playerYaw;
        Vec2 tip;  // the arrow's direction on screen
    };
    const Case cases[] = {{0, 0, {0, 1}}, {0, 90, {1, 0}}, {90, 90, {0, 1}}, {90, 0, {-1, 0}}};
    for (const Case& c : cases) {
        Get("Rig").SetEulerAngles({0, c.viewYaw, 0});
        Get("Player").SetEulerAngles({0, c.playerYaw, 0});
        Draw();
        const std::vector<Vec2> pts = Drawn(arrow);
        ASSERT_FALSE(pts.empty());
        Vec2 far(0);
        for (Vec2 p : pts)
            if (glm::length(p) > glm::length(far)) far = p;
        EXPECT_GT(glm::dot(glm::normalize(far), c.tip), 0.99f)
            << "view " << c.viewYaw << " player " << c.playerYaw;
        EXPECT_LT(glm::length(far), 20.0f);  // an arrow at the centre, not across the map
    }
}

TEST_F(MinimapDrawing, HiddenOrRemovedMarkersAndHiddenMapsDrawNothing) {
    Get("Goal").SetPosition({5, 0, 5});
    MinimapMarker::RemoveMarker(*world.scene().Find("Goal"));
    Draw();
    EXPECT_TRUE(Drawn(goal).empty());
    EXPECT_FALSE(Drawn(enemy).empty());

    world.scene().Find("Hud/Map")->GetComponent<MinimapGraphic>()->color.a = 0;
    Draw();
    EXPECT_TRUE(list.vertices().empty());
}

TEST(MinimapContent, AnUnknownIconIsReportedAtItsLine) {
    RegisterServicesTypes();
    test::TestWorld world;
    auto errors = test::BuildSceneText(world.scene(), R"({"objects": [
  {"name": "Tank", "components": [
    {"type": "MinimapMarker", "icon": "tnak"}]}]})",
                                       "bad.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json:3:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("tnak"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tf
