// The bool state hook and the weapon-selection screen's hand IK.
#include "anim_fixture.h"
#include "platform/anim/anim_library.h"
#include "player/weapon_selection_ik.h"

namespace tf::test {
namespace {

using AnimHooksTest = AnimTest;

TEST_F(AnimHooksTest, EnableBoolSetsOnEnterAndResetsOnExitWhenAsked) {
    struct Case {
        bool status, resetOnExit;
        bool inState, afterLeaving;
    };
    // In each row inState equals status. With status true and a reset, the flag goes false, true,
    // false; with status false it goes true, false, true. Without the reset (second row) it stays
    // true after Busy is left.
    const Case cases[] = {
        {true, true, true, false},
        {true, false, true, true},
        {false, true, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // A name per case gives each row its own controller, since they are all added to the one
        // AnimLibrary.
        const std::string name = "enable_bool_" + std::to_string(n++);
        const std::string text = std::string(R"({"parameters": {"Flag": "bool"},
          "layers": [{"name": "Base", "default": "Idle", "states": {"Idle": {},
            "Busy": {"hooks": [{"type": "EnableBool_AnimBehavior", "fields":
              {"boolName": "Flag", "status": )") +
                                 (c.status ? "true" : "false") + R"(, "resetOnExit": )" +
                                 (c.resetOnExit ? "true" : "false") + "}}]}}}]}";
        std::vector<std::string> errors;
        ASSERT_TRUE(AnimLibrary::Get().AddControllerText(name, text, errors));
        ASSERT_TRUE(errors.empty()) << errors[0];
        auto& a = world.Create("Animated").AddComponent<AnimationController>();
        a.controller = name;
        // Starting from the opposite of status means the check in Busy can pass only if the hook
        // wrote the flag.
        a.SetBool("Flag", !c.status);
        a.Play("Busy");
        world.Frames(1);
        EXPECT_EQ(a.GetBool("Flag"), c.inState);
        a.Play("Idle");
        world.Frames(1);
        EXPECT_EQ(a.GetBool("Flag"), c.afterLeaving);
    }
}

TEST_F(AnimHooksTest, WeaponSelectionHoldsTheLeftHandOnTheWeapon) {
    SceneObject& shown = world.Spawn("SoldierModel", Vec3(2, 0, 0));
    // Held inactive while the component and its target are set. Instance and anim are checked
    // straight after activation, before a frame has run.
    shown.SetActive(false);
    auto& sel = shown.AddComponent<WeaponSelectionIK>();
    Transform* grip = FindDescendant(shown.transform(), "LeftHandGrip");
    // Turned a little so the grip is not where the clips already put the hand.
    FindDescendant(shown.transform(), "WeaponHolder")->SetLocalEulerAngles(Vec3(-20, 0, 0));
    sel.leftHandIkTarget = grip;
    shown.SetActive(true);
    EXPECT_EQ(WeaponSelectionIK::Instance.get(), &sel);
    EXPECT_EQ(sel.anim.get(), shown.GetComponent<AnimationController>());

    world.Frames(2);
    const auto& goal = sel.anim->ikGoals().goals[int(AvatarGoal::LeftHand)];
    EXPECT_EQ(goal.positionWeight, 1);
    EXPECT_EQ(goal.rotationWeight, 1);
    Transform* hand = sel.anim->GetBoneTransform(HumanBone::LeftHand);
    // The weights show only what was asked for; comparing the bone with the grip shows that the
    // solved pose got there.
    EXPECT_LT(glm::distance(hand->position(), grip->position()), 0.01f);
    EXPECT_LT(AngleBetween(hand->rotation(), grip->rotation()), 1.0f);

    // Without a target the weight must be 0 after the next frame, or the hand would still be
    // pulled to a stale goal.
    sel.leftHandIkTarget.reset();
    world.Frames(1);
    EXPECT_EQ(sel.anim->ikGoals().goals[int(AvatarGoal::LeftHand)].positionWeight, 0);
}

}  // namespace
}  // namespace tf::test
