// A soldier's death: its neighbours alerted, its identity stripped, its perception gone, a
// death clip 0.2 s later and its follower removed; and the mission's alarm, which fails the
// mission 4 s after it sounds.
#include "enemies/alarm.h"
#include "platform/anim/clip_player.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

using DeathTest = SoldierTest;

// The kill runs in three stages, and the checks follow that order: tag, layer, follower flags and
// the neighbours' alert change inside EnemyDie itself, the components are gone two steps later,
// and the death clip starts only after its delay.
TEST_F(DeathTest, AGunKillStripsTheSoldierAlertsNeighboursAndPlaysADeathClipLater) {
    MakePlayer(Vec3(0, 0, -50));
    Soldier& s = MakeSoldier(Vec3(0));
    Soldier& near = MakeSoldier(Vec3(10, 0, 0));
    Soldier& far = MakeSoldier(Vec3(20, 0, 0));  // outside the 15-unit alert radius
    // Switched on first, so that the cleared RunUpdate and canMove are checked on a follower that
    // was enabled when the soldier died.
    s.follower->SetEnabled(true);
    s.hits->EnemyDie();
    EXPECT_EQ(s.root->tag(), "Untagged");
    EXPECT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer);
    EXPECT_FALSE(s.follower->RunUpdate);
    EXPECT_FALSE(s.follower->canMove);
    EXPECT_TRUE(near.fov->EnemySeesThePlayerStatic);
    EXPECT_TRUE(near.follower->enabled());
    EXPECT_FALSE(far.fov->EnemySeesThePlayerStatic);
    EXPECT_FALSE(s.bar->transform().parent()->object().activeSelf());
    Steps(2);
    EXPECT_EQ(s.root->GetComponent<FieldOfView>(), nullptr);
    EXPECT_EQ(s.root->GetComponent<PathFindingFollower>(), nullptr);
    EXPECT_EQ(s.root->GetComponent<PathFollow>(), nullptr);
    // Two steps are still short of the 0.2 s delay, so neither clip may be playing yet.
    EXPECT_FALSE(s.clips->IsPlaying("death_from_back_headshot") ||
                 s.clips->IsPlaying("death_from_front_headshot"));
    Seconds(0.2f);
    EXPECT_TRUE(s.clips->IsPlaying("death_from_back_headshot") ||
                s.clips->IsPlaying("death_from_front_headshot"));
    EXPECT_EQ(s.root->GetComponent<AlertOtherEnemy>(), nullptr);
    // A second kill of the same body changes nothing.
    s.hits->EnemyDie();
    EXPECT_EQ(outcome.kills, 1);
}

// Soldiers stand 30 units apart, twice the alert radius, so no death alerts the next one. Each
// wait of 0.25 s outlasts the 0.2 s clip delay. A choice stuck on one clip would count 24 and 0
// and miss the minimum of 4.
TEST_F(DeathTest, BothDeathClipsOccur) {
    MakePlayer(Vec3(0, 0, -50));
    int back = 0, front = 0;
    for (int i = 0; i < 24; ++i) {
        Soldier& s = MakeSoldier(Vec3(30.0f * i, 0, 0));
        s.hits->EnemyDie();
        Seconds(0.25f);
        back += s.clips->IsPlaying("death_from_back_headshot");
        front += s.clips->IsPlaying("death_from_front_headshot");
    }
    EXPECT_EQ(back + front, 24);
    EXPECT_GE(back, 4);
    EXPECT_GE(front, 4);
}

TEST_F(DeathTest, TheAlarmFailsTheMissionFourSecondsAfterItSoundsOnce) {
    SceneObject& o = world.Create("Alarm");
    Alarm& alarm = o.AddComponent<Alarm>();
    Steps(1);
    alarm.AlarmOn();
    Seconds(2);
    alarm.AlarmOn();  // a second sighting does not restart the wait
    // Now 3.9 s after the first call but only 1.9 s after the second. The next 0.2 s reaches 4.1
    // s, past the first call's deadline; a restarted wait would end at 6 s.
    Seconds(1.9f);
    EXPECT_EQ(outcome.failures, 0);
    Seconds(0.2f);
    EXPECT_EQ(outcome.failures, 1);
    // Runs on to 9.1 s, past the 6 s at which the second call could have failed the mission again.
    Seconds(5);
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(DeathTest, InTheSilencedMissionTheFirstSightingOfThePlayerOrABodySoundsTheAlarm) {
    // Written before the Alarm is created, so the level is already in place when the component
    // starts.
    Write(pref::kLevelSelected, 9);
    SceneObject& o = world.Create("Alarm");
    Alarm& alarm = o.AddComponent<Alarm>();
    MakePlayer(Vec3(0, 0, -30));
    Soldier& body = MakeSoldier(Vec3(0, 0, 10));
    Soldier& s = MakeSoldier(Vec3(0));
    body.hits->EnemyDie();
    Steps(1);
    EXPECT_TRUE(alarm.AlarmBool);
    s.fov->FindVisibleTargets();
    // AlarmBool is true while the alarm is still waiting to sound, and the sighting clears it.
    EXPECT_FALSE(alarm.AlarmBool);
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
    EXPECT_TRUE(alarm.IsScheduled("GameOver"));
    Seconds(4.1f);
    EXPECT_EQ(outcome.failures, 1);
}

}  // namespace
}  // namespace tf::test
