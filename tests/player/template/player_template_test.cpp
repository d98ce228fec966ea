// The player as content builds it, played on the proving ground with the keyboard: the pieces
// find each other (HUD, rig, hub, siblings, model), walking into a cover takes it facing into
// it, aiming over it frames the camera, S leaves it, Space vaults the low wall, and the camera
// holder drawn is where the input mapping puts it. These catch wiring faults that no single
// component's test can see: a reference to the wrong object, components in the wrong order.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>

#include "platform/content/content_library.h"
#include "platform/core/console_vars.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/render/camera.h"
#include "platform/services/app_services.h"
#include "player/button_controller.h"
#include "player/cover_position.h"
#include "player/free_camera_look.h"
#include "player/handle_animations.h"
#include "player/input_handler.h"
#include "player/platform_controller.h"
#include "player/state_manager.h"
#include "testkit/played_world.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

constexpr float kStep = 0.02f;

class PlayerTemplateTest : public ::testing::Test {
protected:
    ~PlayerTemplateTest() override {
        for (const char* key : {"W", "S", "Space", "K", "L", "J", "F", "Q"})
            Input::FeedKey(key, false);
        Input::FeedMouseButton(1, false);
    }

    void Load() {
        LogCapture log;
        world.Load("Proving");
        for (const auto& e : world.problems()) ADD_FAILURE() << e;
        Steps(2);
        for (const auto& line : log.lines()) ADD_FAILURE() << "logged: " << line;
        hub = StateManager::Instance.get();
        input = InputHandler::Instance.get();
        rig = FreeCameraLook::GetInstance();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(input, nullptr);
        ASSERT_NE(rig, nullptr);
    }
    void Steps(int n) { world.Frames(n, kStep); }
    // Steps until `done` holds, for at most `seconds`; whether it came.
    template <class F>
    bool StepUntil(F done, float seconds) {
        return world.FramesUntil(done, seconds, kStep);
    }
    Vec3 Forward() const { return hub->transform().rotation() * axis::kForward; }
    // The object at `path` below the scene root `root`; null when there is none.
    SceneObject* Object(const char* root, const char* path) {
        SceneObject* r = world.scene().Find(root);
        Transform* t = r ? r->transform().Find(path) : nullptr;
        return t ? &t->object() : nullptr;
    }

    test::PlayedWorld world;
    StateManager* hub = nullptr;
    InputHandler* input = nullptr;
    FreeCameraLook* rig = nullptr;
};

TEST_F(PlayerTemplateTest, PiecesFindEachOtherAndTheCameraSitsWhereTheInputMappingPutsIt) {
    Load();
    EXPECT_FALSE(PlatformController::MobileRef) << "the proving ground plays with keyboard";
    EXPECT_FALSE(rig->Mobile);
    EXPECT_TRUE(AppServices::cursorLocked()) << "mouse look locks the cursor";
    ASSERT_TRUE(input->camTrans);
    EXPECT_EQ(input->camTrans->object().name(), "Camera Holder");
    EXPECT_EQ(rig->pivot.get(), input->camPivot.get()) << "the tilt pivot is the shoulder";
    EXPECT_TRUE(hub->onGround);
    ASSERT_TRUE(hub->handleAnim && hub->handleAnim->anim);
    EXPECT_EQ(hub->model->name(), "Model");
    Steps(60);
    // The holder's shake reset runs before the input mapping places it: the distance drawn is
    // the mapping's (pulled in by the walls behind the start), not the authored pose.
    EXPECT_NEAR(input->camTrans->localPosition().z, input->curZ, 1e-4f);
    EXPECT_GT(input->curZ, -2.4f + 0.05f) << "the walls behind the start pull the camera in";
}

// At the start the walls behind the shoulder pull the camera in; the look ray (what shots will
// aim at) must start where the camera is drawn and find its hit ahead of it, not on the wall
// behind. Standing and aiming alike.
TEST_F(PlayerTemplateTest, TheLookRayStartsAtTheDrawnCameraAndHitsAheadOfIt) {
    Load();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    for (bool aim : {false, true}) {
        SCOPED_TRACE(aim ? "aiming" : "standing");
        Input::FeedMouseButton(1, aim);
        Steps(60);
        const Vec3 eye = camera->transform().position();
        const Vec3 ahead = camera->transform().forward();
        EXPECT_LT(glm::distance(hub->lookPosition, eye + ahead * 20.0f), 0.05f)
            << "the ray runs from the drawn camera along its centre, under the crosshair";
        EXPECT_GT(glm::dot(hub->lookHitPosition - eye, ahead), 0.5f)
            << "the hit lies in front of the camera, not on the wall behind the shoulder";
        EXPECT_GT(glm::dot(hub->lookPosition - eye, ahead), 19.0f);
    }
}

TEST_F(PlayerTemplateTest, WalkIntoTheCrateAimOverItAndPullBackOut) {
    Load();
    Input::FeedKey("W", true);
    ASSERT_TRUE(StepUntil([&] { return hub->inCover; }, 4)) << "walking ahead takes the crate";
    Input::FeedKey("W", false);
    EXPECT_EQ(hub->coverPos->object().name(), "HalfCover_Crate");
    Steps(40);
    EXPECT_GT(Forward().z, 0.95f) << "in cover the player faces into it";
    EXPECT_TRUE(hub->crouching) << "a half cover crouches the player";

    Input::FeedMouseButton(1, true);
    ASSERT_TRUE(StepUntil([&] { return hub->aiming; }, 1));
    Steps(75);  // the shoulder eases at 3 × the step
    EXPECT_TRUE(rig->inCover);
    EXPECT_FLOAT_EQ(rig->coverAngleMin, -50);
    EXPECT_FLOAT_EQ(rig->coverAngleMax, 50);
    EXPECT_NEAR(input->camPivot->localPosition().y, InputHandler::kStartingPivotPos.y, 0.05f)
        << "aiming over the top raises the shoulder back to standing height";
    Input::FeedMouseButton(1, false);
    ASSERT_TRUE(StepUntil([&] { return !hub->aiming; }, 1));

    Input::FeedKey("S", true);
    ASSERT_TRUE(StepUntil([&] { return !hub->inCover; }, 1)) << "pulling back leaves the cover";
}

TEST_F(PlayerTemplateTest, SpaceVaultsTheLowWallAndClimbsOverTheHighOne) {
    struct Case {
        const char* obstacle;
        bool climb;
    };
    for (const Case c : {Case{"VaultWall", false}, Case{"ClimbWall", true}}) {
        SCOPED_TRACE(c.obstacle);
        Load();
        // Stand facing the obstacle, well within reach.
        SceneObject* wall = Object("Obstacles", c.obstacle);
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(wall->GetComponent<CoverPosition>(), nullptr);
        const Vec3 w = wall->transform().position();
        hub->transform().SetPosition(Vec3(w.x, 0, w.z - 1.4f));
        Steps(10);
        Input::FeedKey("Space", true);
        Input::FeedKey("W", true);
        ASSERT_TRUE(StepUntil([&] { return hub->vaulting; }, 2));
        EXPECT_EQ(hub->climb, c.climb) << "half height is vaulted, full height climbed";
        Input::FeedKey("Space", false);
        Input::FeedKey("W", false);
        ASSERT_TRUE(StepUntil([&] { return !hub->vaulting; }, 4));
        EXPECT_GT(hub->transform().position().z, w.z + 0.4f) << "it lands beyond the obstacle";
        ASSERT_TRUE(StepUntil([&] { return hub->onGround; }, 2)) << "and comes down on the ground";
        EXPECT_LT(hub->transform().position().y, 0.1f);
    }
}

// A player's own bindings file (in the data folder) moves crouch, the shoulder swap and the vault
// to other keys: the new keys act, the shipped ones no longer do.
TEST_F(PlayerTemplateTest, CrouchShoulderAndVaultFollowThePlayersOwnBindings) {
    test::TempDir dir;
    {
        std::ofstream f(dir.File("bindings.json"));
        f << R"({"axes": {"Crouch": {"positive": ["K"]}, "Shoulder": {"positive": ["L"]},
                           "Jump": {"positive": ["J"]}}})";
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(Input::LoadBindings(ContentLibrary::Get().root() + "/input/bindings.json",
                                    dir.File("bindings.json"), errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    Load();
    auto tap = [&](const char* key) {
        Input::FeedKey(key, true);
        Steps(1);
        Input::FeedKey(key, false);
        Steps(1);
    };
    tap("C");
    tap("E");
    EXPECT_FALSE(hub->crouching) << "C is no longer crouch";
    EXPECT_FALSE(input->changePivot) << "E is no longer the shoulder swap";
    tap("K");
    EXPECT_TRUE(hub->crouching);
    tap("K");
    EXPECT_FALSE(hub->crouching);
    tap("L");
    EXPECT_TRUE(input->changePivot);

    SceneObject* wall = Object("Obstacles", "VaultWall");
    ASSERT_NE(wall, nullptr);
    const Vec3 w = wall->transform().position();
    hub->transform().SetPosition(Vec3(w.x, 0, w.z - 1.4f));
    Steps(10);
    Input::FeedKey("W", true);
    Input::FeedKey("Space", true);
    Steps(10);
    EXPECT_FALSE(hub->vaulting) << "Space is no longer the vault";
    Input::FeedKey("J", true);
    EXPECT_TRUE(StepUntil([&] { return hub->vaulting; }, 2));
}

// A gamepad, through the SDL bridge as the window feeds it: the left stick moves, the right
// stick looks, the left trigger aims and the right trigger fires; the face buttons crouch.
TEST_F(PlayerTemplateTest, AGamepadMovesLooksAimsAndFires) {
    Load();
    auto axis = [](SDL_GameControllerAxis a, float v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = static_cast<Sint16>(v * 32767);
        EXPECT_TRUE(HandleSdlEvent(e));
    };
    auto button = [](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        EXPECT_TRUE(HandleSdlEvent(e));
    };
    const Vec3 start = hub->transform().position();
    axis(SDL_CONTROLLER_AXIS_LEFTY, -1);  // SDL's up is negative
    Steps(30);
    EXPECT_GT(hub->vertical, 0.9f);
    EXPECT_GT(hub->transform().position().z, start.z + 0.3f) << "the left stick walks ahead";
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    const float yaw = rig->lookAngle;
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    Steps(10);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    EXPECT_GT(rig->lookAngle, yaw + 1) << "the right stick turns the camera";

    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    ASSERT_TRUE(StepUntil([&] { return hub->aiming; }, 1)) << "the left trigger aims";
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    EXPECT_TRUE(StepUntil([&] { return hub->shoot; }, 1)) << "the right trigger fires";
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    EXPECT_TRUE(StepUntil([&] { return !hub->aiming && !hub->shoot; }, 1));

    button(SDL_CONTROLLER_BUTTON_B, true);
    Steps(1);
    button(SDL_CONTROLLER_BUTTON_B, false);
    Steps(1);
    EXPECT_TRUE(hub->crouching) << "B crouches";
}

// On keyboard or gamepad, "Use" presses the takedown button while it shows and otherwise asks
// to pick up; "NextWeapon" asks for the next weapon, as the on-screen buttons do.
TEST_F(PlayerTemplateTest, UseAndNextWeaponPressTheButtonsTheScreenWouldShow) {
    Load();
    ButtonController* buttons = ButtonController::Instance.get();
    ASSERT_NE(buttons, nullptr);
    ASSERT_TRUE(buttons->StealthKillObj);
    auto tap = [&](const char* key) {
        Input::FeedKey(key, true);
        Steps(1);
        Input::FeedKey(key, false);
        Steps(1);
    };
    // The buttons' one-shot flags are lowered by the weapons in the same step, so what is seen
    // is what they started: the pick-up clip, the weapon-change clip.
    AnimationController* anim = hub->handleAnim ? hub->handleAnim->anim.get() : nullptr;
    ASSERT_NE(anim, nullptr);
    const auto playing = [&](const char* state) {
        for (int layer = 0; layer < anim->layerCount(); ++layer)
            if (anim->GetCurrentStateInfo(layer).IsName(state)) return true;
        return false;
    };
    tap("F");
    EXPECT_TRUE(playing("Pickup")) << "nothing to take down: pick up";
    buttons->StealthKillObj->SetActive(true);  // a victim is in reach
    Steps(60);                                 // the pick-up clip is over
    tap("F");
    EXPECT_FALSE(playing("Pickup"));
    EXPECT_FALSE(buttons->StealthKillObj->activeSelf()) << "the takedown button was pressed";
    tap("Q");
    EXPECT_TRUE(playing("DrawWeapon")) << "the next-weapon button was pressed";
}

TEST_F(PlayerTemplateTest, TouchControlsComeUpWhenAskedFor) {
    ConsoleVars::Define(PlatformController::kTouchVar, -1, "");
    ConsoleVars::Set(PlatformController::kTouchVar, 1);
    Load();
    ConsoleVars::Set(PlatformController::kTouchVar, -1);
    {
        LogCapture log;
        Steps(500);  // ten seconds of touch look, with the pad idle
        EXPECT_TRUE(log.lines().empty())
            << "a touch run logs nothing per frame: " << log.lines().front();
    }
    EXPECT_TRUE(PlatformController::MobileRef);
    EXPECT_TRUE(rig->Mobile);
    EXPECT_TRUE(input->Mobile);
    SceneObject* joystick = Object("PlayerGroup", "Hud/Joystick");
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->activeInHierarchy());
    EXPECT_FALSE(AppServices::cursorLocked()) << "the touch controls need a free pointer";
}

TEST_F(PlayerTemplateTest, LeavingTheSceneFreesTheCursor) {
    Load();
    ASSERT_TRUE(AppServices::cursorLocked());
    world.engine().SetSceneNow(std::make_unique<Scene>("Empty"));
    Steps(1);
    EXPECT_FALSE(AppServices::cursorLocked());
}

}  // namespace
}  // namespace tf
