// The player as content describes it: every component type and reference resolves, and the
// loaded hub drives its siblings.
#include "player/handle_animations.h"
#include "player_fixture.h"

namespace tf::test {
namespace {

using PlayerContentTest = PlayerTest;

TEST_F(PlayerContentTest, PlayerDescribedInContentLoadsAndSteps) {
    // The floor box is 1 high and centred at -0.5, so its top is at 0 and the player starts 0.2
    // above it. The two curve references differ on purpose of form: "VaultPath:BezierCurve" names
    // the component, while "ClimbPath" gives only the object, and both have to resolve.
    const char* text = R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Player", "layer": 8, "position": [0, 0.2, 0],
       "components": [
         {"type": "TimeManager"},
         {"type": "StateManager", "crouching": true, "vaultCurve": "VaultPath:BezierCurve",
          "climpCurve": "ClimbPath"},
         {"type": "CharacterAudioManager"}, {"type": "WeaponManager"},
         {"type": "HandleAnimations", "anim": "Model:AnimationController"},
         {"type": "IKHandler"}, {"type": "HandleShooting"}, {"type": "PlayerMovement"},
         {"type": "InputHandler"}, {"type": "ButtonController"}],
       "children": [
         {"name": "Model", "components": [{"type": "AnimationController"}]},
         {"name": "VaultPath", "components": [{"type": "BezierCurve", "points": [[0,0,0],[0,0,3]]}]},
         {"name": "ClimbPath", "components": [{"type": "BezierCurve", "points": [[0,0,0],[0,2,1]]}]}
       ]},
      {"name": "Cover", "components": [{"type": "CoverPosition", "coverType": 1, "blockPos2": true}],
       "children": [{"name": "Line", "position": [0, 1, 3],
                     "components": [{"type": "BezierCurve", "points": [[0,0,0],[4,0,0]]}]}]}
    ]})";
    auto scene = std::make_unique<Scene>("Proving");
    // Load problems are reported one by one without stopping, so a single run names every
    // reference that fails.
    for (const auto& e : BuildSceneText(*scene, text, "proving_test.json")) ADD_FAILURE() << e;
    world.engine().SetSceneNow(std::move(scene));
    Steps(2);

    StateManager* hub = StateManager::Instance.get();
    // Fatal, because the checks below dereference the hub.
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->onGround);
    // The content sets crouching, so the stance has to have left its upright value of 1 within the
    // two steps.
    EXPECT_LT(hub->stance, 1);
    EXPECT_EQ(hub->model->name(), "Model");
    // The content gives StateManager none of these references; the hub has to pick them up from
    // the components beside it.
    EXPECT_TRUE(hub->audioManager && hub->weaponManager && hub->handleAnim && hub->ikHandler &&
                hub->handleShooting && hub->cMovement);
    EXPECT_NE(hub->handleAnim->anim.get(), nullptr);
    // ClimbPath is described as a child of the player, yet it has no parent once the hub has
    // started. Detached like this, the curve does not move along when the player does.
    EXPECT_EQ(hub->climpCurve->transform().parent(), nullptr);
    auto* cover = world.scene().FindComponent<CoverPosition>();
    ASSERT_NE(cover, nullptr);
    // The number 1 in the content is read as the enum value half.
    EXPECT_EQ(cover->coverType, CoverType::half);
    // The curve's two points are 4 apart on a straight line, so its length is 4 apart from
    // sampling error.
    EXPECT_NEAR(cover->length, 4, 1e-3f);
    // The content sets no curvePath, so the cover has to find the curve on its child by itself.
    EXPECT_EQ(cover->curvePath->object().name(), "Line");
}

}  // namespace
}  // namespace tf::test
