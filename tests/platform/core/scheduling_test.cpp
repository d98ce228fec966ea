// Operations scheduled by name: delays in scaled time, repeats, cancelling, and their life
// beside (not inside) their object's activation.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "recorder.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

class Scheduling : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives each test, so lines left by an earlier one are dropped here.
        Journal().clear();
        rec = &AddRecorder(world.Create("a"), "a");
        world.Frames(1);
    }
    TestWorld world;
    Recorder* rec = nullptr;
};

TEST_F(Scheduling, RunsOnceAfterTheDelayInScaledSeconds) {
    rec->Schedule("Ping", 1.0f);
    EXPECT_TRUE(rec->IsScheduled("Ping"));
    // At 1/60 s a frame, 59 frames reach about 0.983 s; the sixtieth reaches the full second.
    world.Frames(59);
    EXPECT_EQ(rec->ticks, 0);
    world.Frames(1);
    EXPECT_EQ(rec->ticks, 1);
    EXPECT_FALSE(rec->IsScheduled("Ping"));
    world.Frames(120);
    EXPECT_EQ(rec->ticks, 1);
}

TEST_F(Scheduling, PausedTimeHoldsEverythingBack) {
    rec->Schedule("Ping", 0.5f);
    Time::SetTimeScale(0);
    world.Frames(600);
    EXPECT_EQ(rec->ticks, 0);
    Time::SetTimeScale(0.5f);  // half speed: 0.5 s of game time takes 1 s
    // Each frame now adds 1/120 s of game time: 59 frames give about 0.492 s, and two more pass
    // 0.5 s.
    world.Frames(59);
    EXPECT_EQ(rec->ticks, 0);
    world.Frames(2);
    EXPECT_EQ(rec->ticks, 1);
}

TEST_F(Scheduling, RepeatsUntilCancelledByName) {
    // The first number is the delay before the first run, the second the gap between runs.
    rec->ScheduleRepeating("Ping", 0.1f, 0.25f);
    world.Seconds(1.0f);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(rec->ticks, 4);
    rec->Cancel("Ping");
    EXPECT_FALSE(rec->IsScheduled("Ping"));
    world.Seconds(1.0f);
    EXPECT_EQ(rec->ticks, 4);
}

TEST_F(Scheduling, CancelRemovesEveryPendingRunOfThatName) {
    rec->Schedule("Ping", 0.2f);
    rec->Schedule("Ping", 0.4f);
    rec->Cancel("Ping");
    world.Seconds(1.0f);
    EXPECT_EQ(rec->ticks, 0);
}

TEST_F(Scheduling, KeepsRunningWhileTheObjectIsSwitchedOff) {
    rec->Schedule("Ping", 0.2f);
    // Unlike a routine, a scheduled operation survives its object being switched off.
    rec->object().SetActive(false);
    world.Seconds(0.5f);
    EXPECT_EQ(rec->ticks, 1);
}

TEST_F(Scheduling, DiesWithItsComponent) {
    Ref<Recorder> ref(rec);
    rec->Schedule("Ping", 0.2f);
    Destroy(rec);
    world.Seconds(0.5f);
    EXPECT_FALSE(ref);
    // The entry must be gone from the scheduler, not just skipped when it falls due.
    EXPECT_EQ(world.scene().scheduler().pending(), 0u);
}

TEST_F(Scheduling, AnUnknownNameIsReportedAndIgnored) {
    LogCapture log;
    rec->Schedule("NoSuchThing", 0.1f);
    EXPECT_TRUE(log.Contains("has no operation 'NoSuchThing'"));
    EXPECT_FALSE(rec->IsScheduled("NoSuchThing"));
}

TEST_F(Scheduling, DueOperationsRunInDueOrderThenSchedulingOrder) {
    auto& b = AddRecorder(rec->object(), "b");
    world.Frames(1);
    Journal().clear();
    // These first two calls tie at 0.05 s and must run in the order they were made, b before a.
    // The third call is due at 0.01 s, so it runs first although it was made last.
    b.Schedule("Ping", 0.05f);
    rec->Schedule("Ping", 0.05f);
    b.Schedule("Ping", 0.01f);
    // A single frame of 0.1 s makes all three due together, so their order comes from the
    // scheduler and not from separate frames.
    world.Frames(1, 0.1f);
    std::vector<std::string> pings;
    for (const auto& l : Journal())
        if (l.ends_with(".ping")) pings.push_back(l);
    EXPECT_EQ(pings, (std::vector<std::string>{"b.ping", "b.ping", "a.ping"}));
}

}  // namespace
}  // namespace tf::test
