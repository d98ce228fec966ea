// The aiming IK: helpers, weight smoothing, the target-lock hand-off, the holder at the shoulder
// and what reaches the controller's IK pass.
#include "anim_fixture.h"
#include "enemies/look_target.h"

namespace tf::test {
namespace {

using IKHandlerTest = AnimTest;

TEST_F(IKHandlerTest, InitCreatesHelpersAndRelaysThePassFromTheModel) {
    BuildPlayer();
    ASSERT_TRUE(ik->aimHelperRS && ik->aimHelperLS);
    EXPECT_EQ(ik->aimHelperRS->object().name(), "Right Shoulder Aim Helper");
    EXPECT_EQ(ik->aimHelperLS->object().name(), "Left Shoulder Aim Helper");
    // With no parent, the helper is not carried along when the player moves or turns, so only the
    // smoothing moves the aim point.
    EXPECT_EQ(ik->aimHelperRS->parent(), nullptr);
    EXPECT_EQ(ik->anim.get(), anim);
    EXPECT_EQ(ik->states.get(), hub);
    // The controller sits on the model and the handler on the root, so the pass needs a relay
    // between them. There must be exactly one, as a second would deliver the same pass twice.
    EXPECT_EQ(model->GetComponents<IKHandler::PassRelay>().size(), 1u);

    // A real frame: the controller's pass reaches the root's IKHandler.
    ik->leftHandIkTarget = Rifle("LeftHandGrip");
    world.Frames(1, kStep);
    EXPECT_FLOAT_EQ(anim->ikGoals().goals[int(AvatarGoal::LeftHand)].positionWeight,
                    ik->leftHandIKweight);
    EXPECT_GT(ik->leftHandIKweight, 0.99f);  // out of cover the left hand holds the weapon
    Transform* hand = anim->GetBoneTransform(HumanBone::LeftHand);
    EXPECT_LT(glm::distance(hand->position(), Rifle("LeftHandGrip")->position()), 0.01f);
}

// With the controller and the handler on the same object the pass arrives without help, so no
// relay may be added.
TEST_F(IKHandlerTest, ControllerOnTheRootGetsThePassDirectly) {
    SceneObject& root = world.Create("Player");
    // Inactive until all three components exist, so that start-up does not depend on the order in
    // which they are added.
    root.SetActive(false);
    auto& hub = root.AddComponent<StateManager>();
    auto& own = root.AddComponent<AnimationController>();
    auto& handler = root.AddComponent<IKHandler>();
    root.SetActive(true);
    world.Frames(1, kStep);
    EXPECT_EQ(handler.anim.get(), &own);
    EXPECT_EQ(handler.states.get(), &hub);
    EXPECT_TRUE(root.GetComponents<IKHandler::PassRelay>().empty());
}

TEST_F(IKHandlerTest, LookWeightTargetsOnlyAnAimAheadOfThePlayer) {
    BuildPlayer();
    hub->aiming = true;
    ik->lookWeight = 0.5f;
    hub->lookPosition = Vec3(0, 1.5f, -20);  // behind
    // While aiming, the helper closes only a tenth of its gap to lookPosition per step (5 × 0.02),
    // so it is placed behind the player by hand instead of being waited for.
    ik->aimHelperRS->SetPosition(Vec3(0, 1.5f, -20));
    Tick();
    EXPECT_EQ(ik->targetWeight, 0);
    // One step from 0.5 toward 0 gives 0.5 - 0.5 × 5 × 0.02 = 0.45.
    EXPECT_NEAR(ik->lookWeight, 0.5f - 0.5f * 5 * kStep, 1e-5f);  // rate 5 while aiming

    ik->aimHelperRS->SetPosition(Vec3(3, 1.5f, 20));
    hub->lookPosition = Vec3(3, 1.5f, 20);
    Tick();
    EXPECT_EQ(ik->targetWeight, 1);

    hub->aiming = false;  // release: rate 30
    ik->lookWeight = 1;
    Tick();
    EXPECT_EQ(ik->targetWeight, 0);
    // Release is six times as fast: one step from 1 leaves 1 - 30 × 0.02 = 0.4.
    EXPECT_NEAR(ik->lookWeight, 1 - 30 * kStep, 1e-5f);
}

TEST_F(IKHandlerTest, MeleeDropsTheLookAndLeavesTheRestAlone) {
    BuildPlayer();
    hub->meleeWeapon = true;
    hub->aiming = true;
    // An aim point off to the side gives the helper and the holder somewhere to go. The values
    // below are compared exactly, so even one small smoothing step in melee would fail the test.
    hub->lookPosition = Vec3(5, 1, 20);
    ik->rightHandIkWeight = 0.7f;
    ik->leftHandIKweight = 0.4f;
    const Vec3 helper = ik->aimHelperRS->position();
    const Vec3 holder = ik->weaponHolder->position();
    Tick();
    EXPECT_EQ(ik->lookWeight, 0);
    EXPECT_EQ(ik->rightHandIkWeight, 0.7f);
    EXPECT_EQ(ik->leftHandIKweight, 0.4f);
    EXPECT_EQ(ik->aimHelperRS->position(), helper);
    EXPECT_EQ(ik->weaponHolder->position(), holder);
}

TEST_F(IKHandlerTest, ReloadingFreesTheLeftHandAtOnceAndTheRightAtRateFive) {
    BuildPlayer();
    hub->aiming = true;
    hub->inCover = true;
    // Set on the controller because the driver would overwrite a flag set on the hub. Tick runs
    // HandleAnimations before IKHandler, so the weights already see the reload in this same step.
    anim->SetBool("Reloading", true);  // the driver copies it into the hub
    ik->leftHandIKweight = 1;
    ik->rightHandIkWeight = 0.8f;
    Tick();
    EXPECT_EQ(ik->leftHandIKweight, 0);
    EXPECT_EQ(ik->targetLHweight, 0);
    // The right hand eases from 0.8 to 0.8 × 0.9 = 0.72, while the left drops from 1 to 0 in the
    // same step.
    EXPECT_NEAR(ik->rightHandIkWeight, 0.8f * (1 - 5 * kStep), 1e-5f);
}

TEST_F(IKHandlerTest, HandWeightsByCoverAndAim) {
    struct Case {
        const char* what;
        bool inCover, aiming, leftOffWhenNotAiming;
        float left, right;  // after one step from 0.5 and 0.5
    };
    // Only the right hand in cover while aiming is eased here, from 0.5 to 0.5 + 0.5 × 2 × 0.02 =
    // 0.52; the other weights reach 0 or 1 within the step. The hand-off option counts only while
    // not aiming: the last row sets it and the left hand still goes to 1.
    const Case cases[] = {
        {"free, not aiming", false, false, false, 1, 0},
        {"free, not aiming, hand off", false, false, true, 0, 0},
        {"cover, aiming: right toward 1 at rate 2", true, true, false, 1, 0.5f + 0.5f * 2 * kStep},
        {"cover, not aiming, hand off", true, false, true, 0, 0},
        {"cover, aiming, hand off", true, true, true, 1, 0.5f + 0.5f * 2 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildPlayer();
        hub->inCover = c.inCover;
        hub->aiming = c.aiming;
        ik->LHIK_dis_notAiming = c.leftOffWhenNotAiming;
        // Both weights start halfway, so a move in either direction shows.
        ik->leftHandIKweight = ik->rightHandIkWeight = 0.5f;
        Tick();
        EXPECT_NEAR(ik->leftHandIKweight, c.left, 1e-5f);
        EXPECT_NEAR(ik->rightHandIkWeight, c.right, 1e-5f);
    }
}

TEST_F(IKHandlerTest, HolderSitsAtTheShoulderAndPointsAtTheSmoothedAim) {
    BuildPlayer();
    hub->aiming = true;
    hub->lookPosition = Vec3(10, 1.4f, 20);
    Tick();  // the first step finds the shoulder bone
    ASSERT_EQ(ik->rightShoulder.get(), anim->GetBoneTransform(HumanBone::RightShoulder));
    // Taken after the first step, so the expected point is a tenth of the gap that is left at this
    // moment, not of the gap at the start.
    const Vec3 before = ik->aimHelperRS->position();
    Tick();
    const Vec3 expected = before + (hub->lookPosition - before) * (5 * kStep);
    EXPECT_LT(glm::distance(ik->aimHelperRS->position(), expected), 1e-4f);
    EXPECT_LT(glm::distance(ik->weaponHolder->position(), ik->rightShoulder->position()), 1e-5f);
    const Vec3 toAim = glm::normalize(ik->aimHelperRS->position() - ik->weaponHolder->position());
    // The holder points at the lagging helper, not at lookPosition itself, so the weapon turns as
    // smoothly as the helper moves. A dot product above 0.9999 allows less than one degree of
    // error.
    EXPECT_GT(glm::dot(ik->weaponHolder->forward(), toAim), 0.9999f);
}

TEST_F(IKHandlerTest, TargetLockTakesOverTheAimAndParksTheCursor) {
    BuildPlayer();
    auto& lock = hub->object().AddComponent<LookTarget>();
    SceneObject& cursor = world.Create("Cursor");
    cursor.SetActive(false);
    lock.TargetCursor = &cursor;
    SceneObject& enemy = world.Create("Enemy");
    enemy.transform().SetPosition(Vec3(4, 1, 9));
    LookTarget::TargetLockedRef = true;
    LookTarget::Target = &enemy;
    // A one-shot request: the step that parents the cursor to the target also clears this flag.
    LookTarget::MakeItChild = true;
    // The enemy is not turned, so a player turned by 30 degrees lets the last check tell whose
    // rotation the cursor took.
    hub->transform().SetEulerAngles(Vec3(0, 30, 0));
    Tick();
    EXPECT_EQ(hub->lookPosition, Vec3(4, 1, 9));
    EXPECT_EQ(hub->lookHitPosition, Vec3(4, 1, 9));
    EXPECT_TRUE(cursor.activeSelf());
    EXPECT_EQ(cursor.transform().parent(), &enemy.transform());
    EXPECT_LT(glm::distance(cursor.transform().position(), Vec3(4, 1, 9)), 1e-5f);
    EXPECT_FALSE(LookTarget::MakeItChild);
    EXPECT_LT(AngleBetween(cursor.transform().rotation(), hub->transform().rotation()), 0.01f);

    // The lock gone: the aim point is the input mapping's again.
    LookTarget::TargetLockedRef = false;
    // Written anew because the locked step replaced the hub's aim point with the enemy's position.
    // The next step must leave this value alone.
    hub->lookPosition = Vec3(0, 2, 20);
    Tick();
    EXPECT_EQ(hub->lookPosition, Vec3(0, 2, 20));
}

TEST_F(IKHandlerTest, PassHandsWeightsTargetsAndLookPoint) {
    BuildPlayer();
    // A reference to the controller's own goals, so the checks after the second pass read the new
    // values without fetching them again.
    const IKGoals& goals = anim->ikGoals();
    // OnIKPass is called directly below because a Tick would recompute both weights first. The two
    // differ so that a mix-up of left and right shows.
    ik->leftHandIKweight = 0.6f;
    ik->rightHandIkWeight = 0.3f;
    hub->lookPosition = Vec3(1, 2, 30);

    // No targets: no hand goals, whatever the weights say.
    ik->OnIKPass(0);
    for (AvatarGoal g : {AvatarGoal::LeftHand, AvatarGoal::RightHand}) {
        EXPECT_EQ(goals.goals[int(g)].positionWeight, 0);
        EXPECT_EQ(goals.goals[int(g)].rotationWeight, 0);
    }
    EXPECT_EQ(goals.hints[int(AvatarHint::LeftElbow)].weight, 0);
    EXPECT_EQ(goals.lookPosition, Vec3(1, 2, 30));
    EXPECT_EQ(goals.lookWeight, ik->lookWeight);
    EXPECT_EQ(goals.bodyWeight, ik->bodyWeight);
    EXPECT_EQ(goals.eyesWeight, ik->headWeight);
    EXPECT_EQ(goals.clampWeight, ik->clampWeight);

    ik->leftHandIkTarget = Rifle("LeftHandGrip");
    ik->leftElbowTarget = Rifle("LeftElbowHint");
    ik->rightHandIkTarget = Rifle("RightHandGrip");
    ik->rightElbowTarget = Rifle("RightElbowHint");
    // Once set, the override wins over the hub's lookPosition, which still holds (1, 2, 30).
    ik->overrideLookTarget = Rifle("Muzzle");
    ik->OnIKPass(0);
    const auto& left = goals.goals[int(AvatarGoal::LeftHand)];
    EXPECT_EQ(left.positionWeight, 0.6f);
    EXPECT_EQ(left.rotationWeight, 0.6f);
    EXPECT_EQ(left.position, ik->leftHandIkTarget->position());
    EXPECT_EQ(goals.goals[int(AvatarGoal::RightHand)].positionWeight, 0.3f);
    // Each elbow hint takes the weight of its own hand, 0.6 on the left and 0.3 on the right.
    EXPECT_EQ(goals.hints[int(AvatarHint::LeftElbow)].weight, 0.6f);
    EXPECT_EQ(goals.hints[int(AvatarHint::RightElbow)].weight, 0.3f);
    EXPECT_EQ(goals.hints[int(AvatarHint::RightElbow)].position, ik->rightElbowTarget->position());
    EXPECT_EQ(goals.lookPosition, ik->overrideLookTarget->position());
}

}  // namespace
}  // namespace tf::test
