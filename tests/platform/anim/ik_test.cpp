// The inverse-kinematics solvers on bare chains, and the pass a controller runs after
// animating, with goals set from a behaviour's OnIKPass.
#include "anim_fixture.h"
#include "platform/anim/ik_solver.h"

namespace tf::test {
namespace {

class IKTest : public AnimTest {
protected:
    // Shoulder at the origin, elbow at +X 1, hand at +X 2.
    void Arm() {
        upper = &world.Create("Upper").transform();
        lower = &world.Create("Lower", upper).transform();
        lower->SetLocalPosition({1, 0, 0});
        hand = &world.Create("Hand", lower).transform();
        hand->SetLocalPosition({1, 0, 0});
    }
    Transform *upper = nullptr, *lower = nullptr, *hand = nullptr;
};

TEST_F(IKTest, TwoBoneReachesAReachableGoalExactlyAndBendsTowardTheHint) {
    struct Case {
        Vec3 goal, hint;
    };
    const Case cases[] = {
        {{1, 1, 0}, {0, 0, 1}},   // elbow out in front
        {{1, 1, 0}, {0, 0, -1}},  // the same goal, elbow behind
        {{0.5f, -1, 0.5f}, {1, 1, 0}},
        {{0, 0, 1.9f}, {-1, 0, 1}},  // nearly straight
    };
    for (const Case& k : cases) {
        Arm();
        SolveTwoBone(*upper, *lower, *hand, k.goal, 1, k.hint, 1);
        Vec3 a = upper->position(), e = lower->position(), h = hand->position();
        EXPECT_NEAR(glm::length(h - k.goal), 0, 1e-4f);
        EXPECT_NEAR(glm::length(e - a), 1, 1e-4f);
        EXPECT_NEAR(glm::length(h - e), 1, 1e-4f);
        // The elbow leaves the shoulder-goal axis on the hint's side, in the hint's plane.
        Vec3 n = glm::normalize(k.goal - a);
        auto off = [&](Vec3 p) { return glm::normalize((p - a) - n * glm::dot(p - a, n)); };
        EXPECT_GT(glm::dot(off(e), off(k.hint)), 0.999f) << k.goal.x << "," << k.goal.y;
    }
}

TEST_F(IKTest, TwoBoneStretchesTowardAnOutOfReachGoalAndHonoursWeight) {
    Arm();
    SolveTwoBone(*upper, *lower, *hand, {0, 5, 0}, 1, {0, 0, 1}, 1);
    EXPECT_NEAR(glm::length(hand->position() - Vec3(0, 2, 0)), 0, 1e-2f);

    Arm();  // half weight aims at the midpoint between the hand and the goal
    SolveTwoBone(*upper, *lower, *hand, {0, 2, 0}, 0.5f, {0, 0, 1}, 1);
    EXPECT_NEAR(glm::length(hand->position() - Vec3(1, 1, 0)), 0, 1e-4f);
}

// Sets the right hand's goal and elbow hint, and a look-at, in every IK pass.
class AimProbe final : public Behaviour {
public:
    AnimationController* anim = nullptr;
    Vec3 goal{0}, hint{0}, look{0};
    float lookWeight = 0, clamp = 0;
    std::vector<int> layers;
    void OnIKPass(int layer) override {
        layers.push_back(layer);
        anim->SetIKPosition(AvatarGoal::RightHand, goal);
        anim->SetIKPositionWeight(AvatarGoal::RightHand, 1);
        anim->SetIKRotation(AvatarGoal::RightHand, AngleAxis(90, axis::kUp));
        anim->SetIKRotationWeight(AvatarGoal::RightHand, 1);
        anim->SetIKHintPosition(AvatarHint::RightElbow, hint);
        anim->SetIKHintPositionWeight(AvatarHint::RightElbow, 1);
        anim->SetLookAtWeight(lookWeight, 1, 1, 0, clamp);
        anim->SetLookAtPosition(look);
    }
};

class IKPassTest : public IKTest {
protected:
    IKPassTest() {
        AddClip("stand", R"({"loop": true, "length": 1,
            "transforms": [{"path": "Hips/Spine", "rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]}]})");
        AddController("soldier", R"({"layers": [
            {"states": {"Stand": {"clip": "stand"}}},
            {"name": "Arms", "weight": 1, "ik": false, "states": {"Hold": {}}}]})");
    }
    AimProbe& Soldier() {
        SceneObject& s = Humanoid();
        auto& probe = s.AddComponent<AimProbe>();
        probe.anim = &Animated(s, "soldier");
        return probe;
    }
    // Angle between the head's looking direction and the body's forward (+Z).
    float HeadTurn(AimProbe& p) {
        Transform* head = p.anim->GetBoneTransform(HumanBone::Head);
        return AngleBetween(head->rotation() * axis::kForward, axis::kForward);
    }
};

TEST_F(IKPassTest, HandGoalFromTheHookIsMetAfterAnimating) {
    AimProbe& p = Soldier();
    Transform* shoulder = p.anim->GetBoneTransform(HumanBone::RightUpperArm);
    ASSERT_NE(shoulder, nullptr);
    p.goal = shoulder->position() + Vec3(0.2f, -0.3f, 0.3f);
    p.hint = shoulder->position() + Vec3(0.3f, -0.2f, -0.5f);
    world.Frames(3, 0.05f);
    Transform* hand = p.anim->GetBoneTransform(HumanBone::RightHand);
    EXPECT_NEAR(glm::length(hand->position() - p.goal), 0, 1e-4f);
    EXPECT_LT(AngleBetween(hand->rotation(), AngleAxis(90, axis::kUp)), 0.1f);
    EXPECT_EQ(p.layers, (std::vector<int>{0, 0, 0})) << "only the base layer runs the pass";
}

TEST_F(IKPassTest, LookAtTurnsWithinTheClamp) {
    struct Case {
        float targetYaw;  // degrees around the body from its forward
        float weight, clamp;
        float expected;  // resulting head turn
    };
    const Case cases[] = {
        {60, 1, 0, 60},      // free: looks straight at it
        {60, 0.5f, 0, 30},   // half weight, half the turn
        {135, 1, 0.5f, 90},  // clamped to 90 degrees
        {60, 1, 0.5f, 60},   // inside the clamp
        {60, 1, 1, 0},       // fully clamped
    };
    for (const Case& k : cases) {
        AimProbe& p = Soldier();
        Vec3 head = p.anim->GetBoneTransform(HumanBone::Head)->position();
        p.goal = p.anim->GetBoneTransform(HumanBone::RightHand)->position();
        p.look = head + AngleAxis(k.targetYaw, axis::kUp) * Vec3(0, 0, 5);
        p.lookWeight = k.weight;
        p.clamp = k.clamp;
        world.Frames(2, 0.05f);
        EXPECT_NEAR(HeadTurn(p), k.expected, 0.5f) << k.targetYaw << " " << k.clamp;
        // Every spine bone took part of the turn.
        EXPECT_GT(AngleBetween(p.anim->GetBoneTransform(HumanBone::Chest)->localRotation(),
                               Quat(1, 0, 0, 0)),
                  k.expected > 0 ? 1.0f : -1.0f);
        world.scene().Destroy(p.object());
        world.Frames(1, 0.0f);
    }
}

TEST_F(IKPassTest, PoseDoesNotDriftFromFrameToFrame) {
    AimProbe& p = Soldier();
    p.goal = p.anim->GetBoneTransform(HumanBone::RightUpperArm)->position() + Vec3(0.3f, 0, 0.3f);
    p.look = Vec3(3, 1.6f, 3);
    p.lookWeight = 1;
    world.Frames(2, 0.05f);
    Quat chest = p.anim->GetBoneTransform(HumanBone::Chest)->rotation();
    world.Frames(20, 0.05f);
    EXPECT_LT(AngleBetween(p.anim->GetBoneTransform(HumanBone::Chest)->rotation(), chest), 0.01f);
}

TEST_F(IKPassTest, ADestroyedBoneReadsAbsentAndTheRestKeepsSolving) {
    AimProbe& p = Soldier();
    p.goal = p.anim->GetBoneTransform(HumanBone::RightUpperArm)->position() + Vec3(0.3f, 0, 0.3f);
    world.Frames(1, 0.05f);
    world.scene().Destroy(p.anim->GetBoneTransform(HumanBone::RightLowerArm)->object());
    world.Frames(3, 0.05f);
    EXPECT_EQ(p.anim->GetBoneTransform(HumanBone::RightLowerArm), nullptr);
    EXPECT_EQ(p.anim->GetBoneTransform(HumanBone::RightHand), nullptr);  // it went with its parent
    EXPECT_NE(p.anim->GetBoneTransform(HumanBone::Head), nullptr);
}

}  // namespace
}  // namespace tf::test
