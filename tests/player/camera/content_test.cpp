// The rig and the crosshair HUD as content describes them: inherited fields, the crosshair's
// parts and the manager's list resolve, and the loaded pieces find each other at start.
#include "camera_fixture.h"
#include "player/shake_camera.h"

namespace tf::test {
namespace {

using CameraContentTest = CameraTest;

TEST_F(CameraContentTest, RigAndCrosshairDescribedInContentLoadAndConnect) {
    // References take two forms here. A leading slash starts at the scene's root, as in
    // "/Canvas/Label:Text", while "Up:Image" is looked up from the object that holds it; the word
    // after the colon picks the component.
    const char* text = R"({"objects": [
      {"name": "Platform", "components": [{"type": "PlatformController", "Mobile": true}]},
      {"name": "Player", "position": [4, 0, 0],
       "components": [{"type": "PhysicsBody", "useGravity": false}]},
      {"name": "Rig",
       "components": [{"type": "FreeCameraLook", "autoTargetPlayer": true, "tiltMin": 30,
                       "moveSpeed": 2.5, "IsTouch": "/Canvas/Label:Text"}],
       "children": [{"name": "Shoulder", "children": [{"name": "Holder",
           "components": [{"type": "ShakeCamera"}],
           "children": [{"name": "Main", "components": [{"type": "Camera"}]}]}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}],
       "children": [
         {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
         {"name": "Cross", "components": [{"type": "RectTransform"},
            {"type": "Crosshair", "defaultSpread": 20,
             "parts": [{"image": "Up:Image", "up": [0, 1]}]}],
          "children": [{"name": "Up", "components": [{"type": "RectTransform"},
                                                      {"type": "Image"}]}]}]},
      {"name": "Hud", "components": [{"type": "CrosshairManager", "index": 0,
                                      "crosshairs": ["/Canvas/Cross:Crosshair"]}]}
    ]})";
    auto scene = std::make_unique<Scene>("Proving");
    // Each returned string is a load problem. ADD_FAILURE does not stop the test, so one run lists
    // them all.
    for (const auto& e : BuildSceneText(*scene, text, "rig_test.json")) ADD_FAILURE() << e;
    // This has to come before the first step, because the test runs only one and expects the rig
    // to have its target by then.
    scene->Find("Player")->SetTag("Player");  // the tag list is the project's, not loaded here
    world.engine().SetSceneNow(std::move(scene));
    Steps(1);

    FreeCameraLook* rig = FreeCameraLook::GetInstance();
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->tiltMin, 30);
    EXPECT_EQ(rig->Target()->object().name(), "Player");
    EXPECT_EQ(rig->cam->object().name(), "Main");
    // The pivot is the camera's grandparent: Main sits in Holder, and Holder in Shoulder.
    EXPECT_EQ(rig->pivot->object().name(), "Shoulder");
    EXPECT_EQ(rig->crosshairManager.get(), CrosshairManager::GetInstance());
    EXPECT_EQ(rig->IsTouch->text, "x=0 y=0");
    // One step closes moveSpeed × 0.02 = 0.05 of the gap of 4, which is 0.2. A rig that ignored
    // the content's 2.5 and moved by the usual tenth would be at 0.4.
    EXPECT_NEAR(rig->transform().position().x, 4 * 2.5f * 0.02f, 1e-4f);
    ASSERT_NE(CrosshairManager::GetInstance()->activeCrosshair.get(), nullptr);
    Crosshair& c = *CrosshairManager::GetInstance()->activeCrosshair;
    EXPECT_FLOAT_EQ(c.currentSpread, 20);
    // A part sits at its direction times the spread, here (0, 1) × 20.
    EXPECT_FLOAT_EQ(c.parts[0].image->GetComponent<RectTransform>()->anchoredPosition.y, 20);
}

}  // namespace
}  // namespace tf::test
