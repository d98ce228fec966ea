// The controller's state machine: conditions, exit times, triggers, cross-fades, state hooks,
// parameter curves and events, observed through the pose they produce.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/layer_machine.h"
#include "platform/anim/state_hook.h"

namespace tf::test {
namespace {

// Shared by all recorder hooks, because the controller creates them from its file and a test has
// no pointer to them. The fixture's constructor clears it, so tests do not see each other's
// entries.
std::vector<std::string> gHookLog;

class RecorderHook final : public StateHook {
public:
    std::string tag;
    void OnStateEnter(AnimationController&, const AnimStateInfo&, int) override {
        gHookLog.push_back("enter " + tag);
    }
    void OnStateUpdate(AnimationController&, const AnimStateInfo&, int) override {
        gHookLog.push_back("update " + tag);
    }
    void OnStateExit(AnimationController&, const AnimStateInfo&, int) override {
        gHookLog.push_back("exit " + tag);
    }
    // Lets the "fields" entry of a hook in a controller file set the tag, which tells the hooks
    // apart in the shared log.
    static void Describe(TypeInfo<RecorderHook>& t) { t.Field("tag", &RecorderHook::tag); }
};

// "Bone" sits at x = 0 in idle, 1 in run, 2 in hit; the clips last one second.
class ControllerTest : public AnimTest {
protected:
    // The hook type and the clips come before the controller that names them: a missing clip would
    // make the controller fail to load, and an unknown hook would leave the log empty.
    ControllerTest() {
        gHookLog.clear();
        RegisterStateHook<RecorderHook>("Recorder");
        AddClip("idle", R"({"loop": true, "length": 1,
                           "transforms": [{"path": "Bone", "position": [[0, 0, 0, 0]]}]})");
        AddClip("run", R"({"loop": true, "length": 1,
                          "transforms": [{"path": "Bone", "position": [[0, 1, 0, 0]]}]})");
        AddClip("hit", R"({"length": 1,
                          "transforms": [{"path": "Bone", "position": [[0, 2, 0, 0]]}]})");
        // Every transition has duration 0, so a state change is a cut and the bone shows one
        // clip's x with no mixing. Only Idle and Hit record hooks. Hit has no condition to leave;
        // it ends at 0.75 of its one-second clip.
        AddController("basic", R"({
          "parameters": {"Forward": "float", "Aim": "bool", "Hit": "trigger", "Mode": "int"},
          "layers": [{
            "name": "Base", "default": "Idle",
            "states": {
              "Idle": {"clip": "idle", "hooks": [{"type": "Recorder", "fields": {"tag": "idle"}}]},
              "Run": {"clip": "run"},
              "Hit": {"clip": "hit", "hooks": [{"type": "Recorder", "fields": {"tag": "hit"}}]},
              "Aiming": {"clip": "run"}
            },
            "transitions": [
              {"from": "Idle", "to": "Run", "when": ["Forward > 0.5", "!Aim"], "duration": 0},
              {"from": "Run", "to": "Idle", "when": ["Forward < 0.1"], "duration": 0},
              {"from": "Idle", "to": "Hit", "when": ["Hit"], "duration": 0},
              {"from": "Hit", "to": "Idle", "exitTime": 0.75, "duration": 0},
              {"from": "any", "to": "Aiming", "when": ["Mode == 2"], "duration": 0}
            ]
          }]})");
    }

    // Each call adds another object and moves `bone` to the newest one, so X positions read
    // through it belong to the last actor made.
    AnimationController& Actor() {
        SceneObject& obj = world.Create("Actor");
        bone = &world.Create("Bone", &obj.transform()).transform();
        return Animated(obj, "basic");
    }
    std::string State(AnimationController& c) { return std::string(c.GetCurrentStateInfo(0).name); }

    Transform* bone = nullptr;
    static constexpr float kDt = 0.05f;
};

TEST_F(ControllerTest, ConditionsPickTheTransition) {
    struct Case {
        float forward;
        bool aim;
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {0.3f, false, 0, "Idle"},    // below the threshold
        {0.6f, false, 0, "Run"},     // every condition holds
        {0.6f, true, 0, "Idle"},     // "!Aim" fails
        {0.0f, false, 2, "Aiming"},  // from any state
        {0.6f, false, 2, "Aiming"},  // any-state transitions are tried first
    };
    for (const Case& k : cases) {
        // A new actor for each case starts in Idle with default parameters. Those from earlier
        // cases stay in the world but keep their own values.
        AnimationController& c = Actor();
        c.SetFloat("Forward", k.forward);
        c.SetBool("Aim", k.aim);
        c.SetInt("Mode", k.mode);
        // One frame is enough, since the conditions are tested and the cut is made within it.
        world.Frames(1, kDt);
        EXPECT_EQ(State(c), k.expected) << k.forward << " " << k.aim << " " << k.mode;
    }
}

TEST_F(ControllerTest, ExitTimeHoldsTheStateUntilReached) {
    AnimationController& c = Actor();
    // Enters Hit directly, without its trigger. Forward stays 0, so after the exit Idle has no
    // reason to move on to Run.
    c.Play("Hit");
    world.Frames(14, kDt);  // 0.70 of the clip
    EXPECT_EQ(State(c), "Hit");
    EXPECT_FLOAT_EQ(bone->localPosition().x, 2);
    // Frame 15 would land right on 0.75, where float rounding decides; the checks stay one frame
    // to each side.
    world.Frames(2, kDt);  // 0.80
    EXPECT_EQ(State(c), "Idle");
    EXPECT_FLOAT_EQ(bone->localPosition().x, 0);
}

TEST_F(ControllerTest, TriggerWaitsForATransitionAndIsConsumedByIt) {
    AnimationController& c = Actor();
    c.SetFloat("Forward", 1);
    world.Frames(1, kDt);
    ASSERT_EQ(State(c), "Run");
    c.SetTrigger("Hit");  // no transition out of Run uses it: it stays set
    world.Frames(3, kDt);
    EXPECT_TRUE(c.GetBool("Hit"));
    // Below the 0.1 that Run needs to return to Idle, where the waiting trigger finally has a
    // transition to use it.
    c.SetFloat("Forward", 0);
    world.Frames(2, kDt);  // Run -> Idle, then Idle -> Hit
    EXPECT_EQ(State(c), "Hit");
    EXPECT_FALSE(c.GetBool("Hit"));
    // One second covers the 0.75 s stay in Hit. Had the trigger stayed set, Idle would have gone
    // straight back to Hit and the state below would be wrong.
    world.Frames(20, kDt);  // back to Idle by exit time; the trigger does not fire again
    EXPECT_EQ(State(c), "Idle");
}

TEST_F(ControllerTest, CrossFadeBlendsThePoseOverTheNormalisedDuration) {
    AnimationController& c = Actor();
    c.SetFloat("Forward", 1);  // keeps Run once there; no transition starts during a fade
    c.CrossFade("Run", 0.5f);  // half of Idle's one second
    for (int frame = 1; frame <= 8; ++frame) {
        world.Frames(1, kDt);
        // Idle holds the bone at 0 and Run at 1, so its x equals the progress of the fade: 0.1
        // after the first frame, 0.8 after the eighth.
        float progress = frame * kDt / 0.5f;
        ASSERT_TRUE(c.IsInTransition(0)) << frame;
        EXPECT_NEAR(c.GetTransitionProgress(0), progress, 1e-4f) << frame;
        EXPECT_NEAR(bone->localPosition().x, progress, 1e-4f) << frame;
        EXPECT_EQ(c.GetNextStateInfo(0).name, "Run");
    }
    // Eleven frames make 0.55 s, one frame beyond the 0.5 s fade, so rounding cannot leave it
    // unfinished.
    world.Frames(3, kDt);
    EXPECT_FALSE(c.IsInTransition(0));
    EXPECT_EQ(State(c), "Run");
    EXPECT_FLOAT_EQ(bone->localPosition().x, 1);
}

TEST_F(ControllerTest, HooksSeeEnterUpdatesAndExitInOrder) {
    AnimationController& c = Actor();
    // This duration is in seconds, so two frames of 0.05 s complete it. While fading, both states
    // are updated, the one being left first; once the fade completes, Idle exits and Hit alone is
    // updated.
    c.CrossFadeInFixedTime("Hit", 0.1f);
    world.Frames(2, kDt);
    const std::vector<std::string> fading = {"enter idle", "enter hit", "update idle",
                                             "update hit", "exit idle", "update hit"};
    EXPECT_EQ(gHookLog, fading);
    gHookLog.clear();
    // Hit has already run 0.1 s during the fade, so these frames bring it to 0.85 s, past its exit
    // at 0.75 s.
    world.Frames(15, kDt);  // Hit runs out its exit time: a cut leaves, then enters
    auto it = std::find(gHookLog.begin(), gHookLog.end(), "exit hit");
    ASSERT_NE(it, gHookLog.end());
    // Ensures that the two entries after the exit exist before they are read below.
    ASSERT_GE(gHookLog.end() - it, 3);
    EXPECT_EQ(*(it - 1), "update hit");
    EXPECT_EQ(*(it + 1), "enter idle");
    // The state just entered is updated in the same step, so a cut leaves no frame without an
    // update.
    EXPECT_EQ(*(it + 2), "update idle");
}

TEST_F(ControllerTest, ClipCurvePublishesAParameterWhileItPlays) {
    AddClip("climb", R"({"length": 1,
        "parameters": [{"parameter": "CurveSpeed", "keys": [[0, 0], [1, 2]]}]})");
    AddController("climber", R"({
      "parameters": {"CurveSpeed": "float"},
      "layers": [{"states": {"Idle": {"clip": "idle"}, "Climb": {"clip": "climb"}}}]})");
    SceneObject& obj = world.Create("Climber");
    AnimationController& c = Animated(obj, "climber");
    // A duration of zero cuts at once, so the clip's clock and its curve start with the first
    // frame.
    c.CrossFade("Climb", 0);
    // Half of the clip on a curve from 0 to 2 gives 1; five more frames reach 0.75 s and give 1.5.
    world.Frames(10, kDt);
    EXPECT_NEAR(c.GetFloat("CurveSpeed"), 1.0f, 1e-4f);
    world.Frames(5, kDt);
    EXPECT_NEAR(c.GetFloat("CurveSpeed"), 1.5f, 1e-4f);
}

TEST_F(ControllerTest, EventsFireOncePerLoopWhateverTheFrameLength) {
    AddClip("walk", R"({"loop": true, "length": 1,
        "events": [{"time": 0.5, "function": "Step"}, {"time": 0, "function": "Add", "arg": 2}]})");
    AddController("walker", R"({"layers": [{"states": {"Walk": {"clip": "walk"}}}]})");
    struct Case {
        int frames;
        float dt;
    };
    // Both runs stop between 3 s and 3.5 s, after the event at 3 and before the next one, so the
    // counts must match. Frames of 0.3 s also step across the loop point, from 0.9 s to 1.2 s,
    // where an event at time 0 is easily lost or fired twice.
    for (Case k : {Case{64, 0.05f}, Case{11, 0.3f}}) {  // 3.2 s and 3.3 s
        SceneObject& obj = world.Create("Walker");
        auto& probe = obj.AddComponent<EventProbe>();
        Animated(obj, "walker");
        world.Frames(k.frames, k.dt);
        EXPECT_EQ(probe.steps, 3) << k.dt;      // 0.5, 1.5, 2.5
        EXPECT_EQ(probe.added, 2 * 4) << k.dt;  // 0, 1, 2, 3
        world.scene().Destroy(obj);
        // A frame of zero length lets the world run after the destroy without moving any clock.
        world.Frames(1, 0.0f);
    }
}

TEST_F(ControllerTest, BlendsAndLayersWeighThePose) {
    AddClip("up", R"({"loop": true, "length": 1,
                     "transforms": [{"path": "Bone", "scale": [[0, 3, 3, 3]]}]})");
    AddController("blended", R"({
      "parameters": {"Speed": "float"},
      "layers": [
        {"states": {"Move": {"blend": "Speed", "motions": [
            {"clip": "idle", "threshold": 0}, {"clip": "run", "threshold": 0.5},
            {"clip": "hit", "threshold": 1}]}}},
        {"name": "Upper", "weight": 0.5, "states": {"Up": {"clip": "up"}}}
      ]})");
    struct Case {
        float speed, x;
    };
    // Speed 0.25 is halfway between the thresholds 0 and 0.5, so x is the mean of idle and run,
    // 0.5; 0.75 lies halfway between run and hit, giving 1.5. A speed of 2 is beyond the last
    // threshold and stays on hit.
    for (Case k : {Case{0, 0}, Case{0.25f, 0.5f}, Case{0.75f, 1.5f}, Case{2, 2}}) {
        SceneObject& obj = world.Create("Actor");
        Transform& b = world.Create("Bone", &obj.transform()).transform();
        AnimationController& c = Animated(obj, "blended");
        c.SetFloat("Speed", k.speed);
        world.Frames(1, kDt);
        EXPECT_NEAR(b.localPosition().x, k.x, 1e-4f) << k.speed;
        // The base layer does not key scale, so it rests at 1, and the upper clip's 3 at weight
        // 0.5 gives 1 + 0.5 * (3 - 1) = 2.
        EXPECT_NEAR(b.localScale().y, 2, 1e-4f) << "the upper layer at half weight";
    }
}

TEST_F(ControllerTest, PlanarBlendIsExactOnAMotionAndSharesByDistance) {
    AddController("planar", R"({
      "parameters": {"X": "float", "Y": "float"},
      "layers": [{"states": {"Strafe": {"blend": ["X", "Y"], "motions": [
          {"clip": "idle", "position": [0, 0]}, {"clip": "run", "position": [1, 0]},
          {"clip": "hit", "position": [0, 1]}]}}}]})");
    struct Case {
        float x, y, expected;
    };
    // (0.5, 0.5) is as near to all three motions: they share equally.
    for (Case k : {Case{1, 0, 1}, Case{0, 1, 2}, Case{0, 0, 0}, Case{0.5f, 0.5f, 1}}) {
        SceneObject& obj = world.Create("Actor");
        Transform& b = world.Create("Bone", &obj.transform()).transform();
        AnimationController& c = Animated(obj, "planar");
        c.SetFloat("X", k.x);
        c.SetFloat("Y", k.y);
        world.Frames(1, kDt);
        // Equal shares give (0 + 1 + 2) / 3 = 1. A point exactly on a motion must give that motion
        // alone, with nothing mixed in from the others.
        EXPECT_NEAR(b.localPosition().x, k.expected, 1e-4f) << k.x << "," << k.y;
    }
}

TEST_F(ControllerTest, SpeedScalesTheClock) {
    AnimationController& c = Actor();
    c.speed = 2;
    c.Play("Hit");
    // The clip is at 0.8 here, past the exit at 0.75; at normal speed it would be at 0.4 and still
    // in Hit.
    world.Frames(8, kDt);  // 0.4 s at double speed: past the exit time
    EXPECT_EQ(State(c), "Idle");
}

TEST_F(ControllerTest, ParametersThatAreNotNumbersStillSelectAMotion) {
    // A NaN parameter compares false with every threshold: the blend must still weigh its
    // motions (summing to one) instead of writing before its weights.
    auto clip = std::make_shared<AnimClip>();
    // The states are built by hand and weighed directly, because SetFloat refuses such values and
    // they would never reach the blend through a controller.
    StateDef linear;
    linear.blend = StateDef::Blend::Linear;
    // An index into the parameter values passed to MotionWeights, not a value itself. The planar
    // copy below keeps it and adds index 1 for its second axis.
    linear.blendX = 0;
    linear.motions = {{clip, 0, {}}, {clip, 1, {}}, {clip, 2, {}}};
    StateDef planar = linear;
    planar.blend = StateDef::Blend::Planar;
    planar.blendY = 1;
    planar.motions = {{clip, 0, {0, 0}}, {clip, 0, {1, 0}}, {clip, 0, {0, 1}}};
    const float nan = std::numeric_limits<float>::quiet_NaN(),
                inf = std::numeric_limits<float>::infinity();
    for (const StateDef* s : {&linear, &planar}) {
        for (float x : {nan, inf, -inf}) {
            std::vector<float> weights;
            // The same value is given for both axes; the linear state reads only the first.
            MotionWeights(*s, {x, x}, weights);
            ASSERT_EQ(weights.size(), 3u);
            float sum = 0;
            for (float w : weights) {
                // Checked for each weight, so a failure points at the weight itself and not just
                // at the sum.
                EXPECT_TRUE(std::isfinite(w));
                sum += w;
            }
            EXPECT_NEAR(sum, 1, 1e-5f) << x;
        }
    }
    // Through the controller: a NaN never replaces the parameter's value.
    AnimationController& c = Actor();
    c.SetFloat("Forward", 0.75f);
    c.SetFloat("Forward", nan);
    // The form with extra arguments must refuse an infinite target as well, leaving the 0.75 from
    // the first call.
    c.SetFloat("Forward", inf, 0.1f, kDt);
    EXPECT_EQ(c.GetFloat("Forward"), 0.75f);
}

TEST(AnimClipEvents, ALoopingClipFiresAtMostAFewLoopsOfEventsInOneStep) {
    AnimClip clip;
    clip.loop = true;
    // With loops this short, the step from 0 to 1000 covers 1000 / 0.001 = a million of them, each
    // holding one event.
    clip.length = 0.001f;
    clip.events.push_back({});
    long fired = 0;
    // A state sped up a million times covers a million loops in one frame.
    clip.ForEachEventBetween(0.0f, 1000.0f, [&](const ClipEvent&) { ++fired; });
    // The cap keeps one long step from firing events without bound; the extra one allows for a
    // loop that is only partly covered. At least one must still fire.
    EXPECT_LE(fired, AnimClip::kMaxEventLoops + 1);
    EXPECT_GE(fired, 1);
    fired = 0;
    // The loop number here is about 1e33, more than a 64-bit integer can hold, so converting it to
    // one would be undefined. Such a range is expected to fire nothing.
    clip.ForEachEventBetween(1e30f, 2e30f, [&](const ClipEvent&) { ++fired; });  // no overflow
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace tf::test
