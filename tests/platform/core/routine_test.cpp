// Resumable routines: the waits, nesting, and stopping.
#include <gtest/gtest.h>

#include "recorder.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Seconds(float s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Logs the frame in which the step runs, so a skipped or doubled frame shows in the
            // text.
            log.push_back("f" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine Until() {
        // The condition reads the member through this, so a test can set flag from outside while
        // the routine waits.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await NextFrame{};
        co_await NextFrame{};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer begin");
        // Inner's body runs up to its first wait during this await, without a frame in between.
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Forever() {
        // Has no end of its own, so each tick in the log shows that nothing has stopped it yet.
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        r = &world.Create("o").AddComponent<Runner>();
        // This frame brings the frame count to 1, which is why the first entry of Frames is "f1".
        world.Frames(1);
    }
    TestWorld world;
    Runner* r = nullptr;
};

TEST_F(Routines, RunsAtOnceUpToTheFirstWait) {
    r->StartRoutine(r->Seconds(0.5f));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, WaitSecondsUsesScaledTime) {
    r->StartRoutine(r->Seconds(0.5f));
    Time::SetTimeScale(0);
    world.Frames(100);
    EXPECT_EQ(r->log.size(), 1u);
    Time::SetTimeScale(1);
    // A default frame is 1/60 s, so 0.5 s takes 30 frames. After 29 the wait must still hold, and
    // the two that follow leave one frame of slack. The 100 frames at time scale 0 count for
    // nothing.
    world.Frames(29);
    EXPECT_EQ(r->log.size(), 1u);
    world.Frames(2);
    ASSERT_EQ(r->log.size(), 2u);
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    r->StartRoutine(r->Frames(3));
    world.Frames(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f1", "f2", "f3"}));
    // The routine logs its third step in the second frame after the start, then needs one more
    // resume to leave the loop and finish.
    EXPECT_EQ(world.scene().routines().running(), 0u);
}

TEST_F(Routines, FrameStepsHoldWhileTheGameIsPaused) {
    r->StartRoutine(r->Frames(5));  // one step at once, one per frame after
    world.Frames(1);
    Time::SetTimeScale(0);
    world.Frames(10);
    // One step at the start and one in the single running frame make two; the ten paused frames
    // add none.
    EXPECT_EQ(r->log.size(), 2u);
    Time::SetTimeScale(1);
    world.Frames(3);
    EXPECT_EQ(r->log.size(), 5u);
}

TEST_F(Routines, WaitUntilChecksEveryFrame) {
    r->StartRoutine(r->Until());
    world.Frames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    world.Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));
}

TEST_F(Routines, AwaitingARoutineWaitsForItToFinish) {
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer begin", "inner begin"}));
    world.Frames(1);
    EXPECT_EQ(r->log.size(), 2u);
    // The first frame only took Inner to its second wait. Once Inner has ended, Outer must carry
    // on within these two frames.
    world.Frames(2);
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(Routines, StopOneOrAll) {
    RoutineId a = r->StartRoutine(r->Forever());
    r->StartRoutine(r->Forever());
    world.Frames(1);
    // Two ticks at the start and two in the frame. After one routine is stopped by its id, the
    // next frame adds just one.
    EXPECT_EQ(r->log.size(), 4u);
    r->StopRoutine(a);
    world.Frames(1);
    EXPECT_EQ(r->log.size(), 5u);
    r->StopAllRoutines();
    world.Frames(3);
    EXPECT_EQ(r->log.size(), 5u);
}

TEST_F(Routines, SwitchingTheObjectOffStopsThemButDisablingDoesNot) {
    r->StartRoutine(r->Forever());
    r->SetEnabled(false);
    world.Frames(2);
    // One tick at the start plus two frames: a disabled component's routine still runs.
    EXPECT_EQ(r->log.size(), 3u);
    // No frame runs between off and on, so it is the switching itself that must end the routine;
    // switching on does not revive it.
    r->object().SetActive(false);
    r->object().SetActive(true);
    world.Frames(2);
    EXPECT_EQ(r->log.size(), 3u);
    EXPECT_EQ(world.scene().routines().running(), 0u);
}

TEST_F(Routines, DestroyingTheComponentEndsThem) {
    r->StartRoutine(r->Forever());
    Destroy(r);
    world.Frames(3);
    EXPECT_EQ(world.scene().routines().running(), 0u);
}

TEST_F(Routines, CannotStartOnASwitchedOffObject) {
    r->object().SetActive(false);
    // An id of 0 means nothing was started, and the body does not run even as far as its first
    // tick.
    EXPECT_EQ(r->StartRoutine(r->Forever()), 0u);
    EXPECT_TRUE(r->log.empty());
}

}  // namespace
}  // namespace tf::test
