// The frame order and the lifecycle of behaviours: creation, start, the per-frame passes,
// activation and destruction.
#include <gtest/gtest.h>

#include "recorder.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

using Lines = std::vector<std::string>;

// The journal without physics steps, for tests about other passes.
Lines WithoutSteps() {
    // Whether a frame has a physics step depends on the time left over from earlier frames, so
    // tests about other passes remove the steps instead of predicting them.
    Lines out;
    for (const auto& l : Journal())
        if (!l.ends_with(".step")) out.push_back(l);
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal is shared by all tests in the process, so lines left by an earlier one would
    // otherwise show up here.
    void SetUp() override { Journal().clear(); }
    TestWorld world;
};

// Marks the frame phases that have no behaviour hook of their own.
class PhaseMarker : public Behaviour {
public:
    void OnStart() override {
        StartRoutine(EveryFrame());
        StartRoutine(EveryEnd());
        // The interval is far shorter than the 0.02 s frames of the test, yet the expected journal
        // holds a single "scheduled" line per frame.
        ScheduleRepeating("Tick", 0, 0.001f);
    }
    // Writes first and waits afterwards, so each resumption adds one line. The loop has no end of
    // its own.
    Routine EveryFrame() {
        for (;;) {
            Journal().push_back("routine");
            co_await NextFrame{};
        }
    }
    // Waits before it writes, unlike the routine above, so that each line is written in the
    // end-of-frame phase, the first one included.
    Routine EveryEnd() {
        for (;;) {
            co_await EndOfFrame{};
            Journal().push_back("endOfFrame");
        }
    }
    void Tick() { Journal().push_back("scheduled"); }
    // The name registered here is the string OnStart schedules, so the two have to change
    // together.
    static void Describe(TypeInfo<PhaseMarker>& t) { t.Operation("Tick", &PhaseMarker::Tick); }
};

TEST_F(Lifecycle, OneFrameRunsThePassesInTheDocumentedOrder) {
    RegisterType<PhaseMarker>("PhaseMarker");
    SceneObject& o = world.Create("a");
    AddRecorder(o, "a");
    o.AddComponent<PhaseMarker>();
    // The first frame starts everything; look at the second, a frame with one physics step.
    world.Frames(1, 0.02f);
    Journal().clear();
    world.Frames(1, 0.02f);
    // The physics step comes before the frame hook, routines and scheduled calls sit between the
    // frame and late hooks, and the end-of-frame routines come last. Moving a pass in the engine
    // breaks this list.
    EXPECT_EQ(Journal(),
              (Lines{"a.step", "a.frame", "routine", "scheduled", "a.late", "endOfFrame"}));
}

TEST_F(Lifecycle, CreateAndEnableAtOnceStartBeforeTheFirstFrame) {
    SceneObject& o = world.Create("a");
    AddRecorder(o, "a");
    AddRecorder(o, "b");
    // Each component goes through create and enable as it is added, before the next one exists.
    // The later passes are grouped instead: every start, then every frame hook, then every late
    // hook.
    EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable", "b.create", "b.enable"}));
    Journal().clear();
    world.Frames(1, 0.01f);  // no physics step yet at 0.01 s
    EXPECT_EQ(Journal(), (Lines{"a.start", "b.start", "a.frame", "b.frame", "a.late", "b.late"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowTheAccumulator) {
    SceneObject& o = world.Create("a");
    auto& r = AddRecorder(o, "a");
    (void)r;
    // Counts the steps since the last call and empties the journal, so each check below covers
    // just the frames run before it.
    auto steps = [&] {
        int n = 0;
        for (const auto& l : Journal()) n += l == "a.step";
        Journal().clear();
        return n;
    };
    world.Frames(1, 0.05f);  // 2 steps, 0.01 left over
    EXPECT_EQ(steps(), 2);
    world.Frames(1, 0.01f);  // 0.02 now
    EXPECT_EQ(steps(), 1);
    // At 0.02 s a step, one second is due 50 steps, however the frames divide it. The two frames
    // before used up their time exactly: 0.05 + 0.01 s made 3 steps.
    world.Frames(60, 1.0f / 60.0f);  // one second: 50 steps
    EXPECT_EQ(steps(), 50);
    Time::SetTimeScale(0);  // paused: no steps at all
    world.Frames(10, 0.1f);
    EXPECT_EQ(steps(), 0);
    Time::SetTimeScale(1);
    // 0.3 s is due 0.3 / 0.02 = 15 steps. The cap keeps one long frame from causing so much
    // physics work that the next frame is long as well.
    world.Frames(1, 0.3f);  // 15 steps due, capped
    EXPECT_EQ(steps(), kDefaultMaxPhysicsStepsPerFrame);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-9);
}

TEST_F(Lifecycle, ADisabledBehaviourStartsWhenFirstEnabled) {
    SceneObject& o = world.Create("a");
    auto& r = AddRecorder(o, "a");
    r.SetEnabled(false);
    world.Frames(2);
    // It was enabled for a moment, but start waits for a frame, and by then it was switched off.
    // Two frames pass without a start or any other hook.
    EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable", "a.disable"}));
    Journal().clear();
    r.SetEnabled(true);
    world.Frames(1, 0.01f);
    // Enable runs inside SetEnabled; the start that was held back follows in the next frame, ahead
    // of the first frame hook.
    EXPECT_EQ(WithoutSteps(), (Lines{"a.enable", "a.start", "a.frame", "a.late"}));
}

TEST_F(Lifecycle, ActivationRunsHooksDownTheHierarchy) {
    SceneObject& parent = world.Create("p");
    SceneObject& child = world.Create("c", &parent.transform());
    parent.SetActive(false);
    AddRecorder(child, "c");  // created under an inactive parent: nothing yet
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    world.Frames(1, 0.01f);
    EXPECT_TRUE(Journal().empty());
    parent.SetActive(true);
    // Create is held back as well as enable until the object first becomes active in the
    // hierarchy, and then both run at once inside SetActive.
    EXPECT_EQ(Journal(), (Lines{"c.create", "c.enable"}));
    Journal().clear();
    child.SetActive(false);
    parent.SetActive(false);  // child already off: no second disable
    parent.SetActive(true);
    // Switching the parent off and on does not touch the child's own flag, so the child stays off
    // and the only line is from its own SetActive(false).
    EXPECT_EQ(Journal(), (Lines{"c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectSwitchesOff) {
    SceneObject& off = world.Create("off");
    off.SetActive(false);
    SceneObject& o = world.Create("o");
    AddRecorder(o, "o");
    Journal().clear();
    o.transform().SetParent(&off.transform());
    // The hook runs during SetParent itself, without waiting for a frame.
    EXPECT_EQ(Journal(), (Lines{"o.disable"}));
    EXPECT_FALSE(o.activeInHierarchy());
}

TEST_F(Lifecycle, DestructionIsDeferredAndWeakReferencesReadAbsentAfterIt) {
    SceneObject& o = world.Create("a");
    SceneObject& child = world.Create("child", &o.transform());
    auto& r = AddRecorder(child, "c");
    Ref<SceneObject> ref(o);
    Ref<Recorder> cref(r);
    Ref<Transform> tref(child.transform());
    world.Frames(1, 0.01f);
    Journal().clear();

    // Only the parent is destroyed; the recorder sits on the child, so the lines below also show
    // that destruction takes the whole subtree.
    Destroy(&o);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_TRUE(o.destroyRequested());
    world.Frames(1, 0.01f);
    // The object still gets its frame and late hooks in the frame after the request. Only then do
    // disable and destroy run, in that order.
    EXPECT_EQ(WithoutSteps(), (Lines{"c.frame", "c.late", "c.disable", "c.destroy"}));
    // References to the object, to a component and to a transform all read as absent, so code may
    // hold a Ref across frames if it tests it before use.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(tref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestructionWaitsInScaledTime) {
    SceneObject& o = world.Create("a");
    Ref<SceneObject> ref(o);
    world.scene().Destroy(o, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
    world.Frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    // With the time scale at 0 these frames add nothing to the delay, however many run.
    world.Frames(100);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    // The total is now 31/60, about 0.517 s. The frame beyond the exact 30 keeps rounding from
    // deciding the result.
    world.Frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheRest) {
    SceneObject& o = world.Create("a");
    auto& a = AddRecorder(o, "a");
    AddRecorder(o, "b");
    Ref<Recorder> ra(a);
    Destroy(&a);
    Destroy(&o.transform());  // refused, with a log line
    world.Frames(1, 0.01f);
    EXPECT_FALSE(ra);
    ASSERT_NE(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.GetComponent<Recorder>()->tagName, "b");
    // The transform and recorder "b" remain, which also proves that the request to destroy the
    // transform was refused.
    EXPECT_EQ(o.components().size(), 2u);
}

TEST_F(Lifecycle, HooksKeepCreationOrderAcrossLateStartsAndDestruction) {
    // The frame passes skip behaviours not started yet without looking at them; one switched
    // on later still runs in its place in creation order, and so do the rest after an earlier
    // one was destroyed and the list closed up.
    SceneObject& a = world.Create("a");
    auto& ra = AddRecorder(a, "a");
    SceneObject& b = world.Create("b");
    b.SetActive(false);
    AddRecorder(b, "b");
    SceneObject& c = world.Create("c");
    // Sits between the recorders in the list, so the passes have to step over a behaviour without
    // hooks and still keep the order.
    c.AddComponent<Behaviour>();  // no hooks of its own
    AddRecorder(c, "c");
    world.Frames(2, 0.01f);
    Journal().clear();
    world.Frames(1, 0.01f);
    EXPECT_EQ(WithoutSteps(), (Lines{"a.frame", "c.frame", "a.late", "c.late"}));
    Destroy(&ra);
    b.SetActive(true);
    // In this frame "b" starts and "a" is destroyed. Its lines are thrown away, and the frame
    // after it shows the settled order.
    world.Frames(1, 0.01f);
    Journal().clear();
    world.Frames(1, 0.01f);
    EXPECT_EQ(WithoutSteps(), (Lines{"b.frame", "c.frame", "b.late", "c.late"}));
    // Added to the oldest object, yet it runs last: the order follows the creation of the
    // behaviours, not of their objects.
    AddRecorder(a, "d");
    world.Frames(1, 0.01f);
    Journal().clear();
    world.Frames(1, 0.01f);
    EXPECT_EQ(WithoutSteps(),
              (Lines{"b.frame", "c.frame", "d.frame", "b.late", "c.late", "d.late"}));
}

TEST_F(Lifecycle, ComponentsAddedDuringAFrameStartBeforeTheirFirstHook) {
    class Adder : public Behaviour {
    public:
        void OnFrame() override {
            // Runs in the middle of the frame pass, so the list being walked grows. The flag
            // limits it to one addition.
            if (!added) AddRecorder(object(), "new");
            added = true;
        }
        bool added = false;
    };
    SceneObject& o = world.Create("a");
    o.AddComponent<Adder>();
    world.Frames(1, 0.01f);
    // Create and enable run at once, but the newcomer gets no frame or late hook in this frame,
    // because it has not started. Its start opens the next frame.
    EXPECT_EQ(Journal(), (Lines{"new.create", "new.enable"}));
    Journal().clear();
    world.Frames(1, 0.01f);
    EXPECT_EQ(WithoutSteps(), (Lines{"new.start", "new.frame", "new.late"}));
}

TEST_F(Lifecycle, SceneReplacementDestroysTheOldAndAwakensTheNew) {
    AddRecorder(world.Create("old"), "old");
    world.Frames(1, 0.01f);
    Journal().clear();
    auto next = std::make_unique<Scene>("Next");
    AddRecorder(next->CreateObject("new"), "new");  // built asleep: no hooks yet
    EXPECT_TRUE(Journal().empty());
    // Hands over ownership, but the swap waits for the end of the next frame.
    world.engine().ReplaceScene(std::move(next));
    world.Frames(1, 0.01f);
    // The old scene finishes its frame and is fully destroyed before the new one awakens, so the
    // hooks of the two never mix. The new behaviour has no start yet; that belongs to a later
    // frame.
    EXPECT_EQ(WithoutSteps(), (Lines{"old.frame", "old.late", "old.disable", "old.destroy",
                                     "new.create", "new.enable"}));
    EXPECT_EQ(world.scene().name(), "Next");
}

TEST_F(Lifecycle, FindLooksAtActiveObjectsByNameTagAndPath) {
    SceneObject& a = world.Create("A");
    SceneObject& b = world.Create("B", &a.transform());
    world.Create("C", &b.transform()).SetTag("Enemy");
    SceneObject& hidden = world.Create("C");
    hidden.SetTag("Enemy");
    hidden.SetActive(false);
    EXPECT_EQ(world.scene().Find("B"), &b);
    EXPECT_EQ(world.scene().Find("A/B/C")->tag(), "Enemy");
    EXPECT_EQ(world.scene().Find("/A/B"), &b);
    EXPECT_EQ(world.scene().Find("A/X"), nullptr);
    // Two objects carry the tag, but the inactive one is left out.
    EXPECT_EQ(world.scene().FindAllWithTag("Enemy").size(), 1u);
    EXPECT_EQ(world.scene().FindWithTag("Player"), nullptr);
    // Switching off B hides C too, although C's own flag is still on, so the same path that worked
    // above finds nothing.
    b.SetActive(false);
    EXPECT_EQ(world.scene().Find("A/B/C"), nullptr);
    EXPECT_EQ(a.transform().Find("B/C")->object().name(), "C");  // transform lookup sees all
}

}  // namespace
}  // namespace tf::test
