// The objective trackers: counting kills and tanks, the map-point chain with its bomb and
// hostages, the major, the escape border and the area edge, and the list ending the mission.
#include "core/mission_outcome.h"
#include "core/preference_keys.h"
#include "missions/boundary_collider.h"
#include "missions/enemy_collision_objective.h"
#include "missions/enemy_count.h"
#include "missions/freed_hostage.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/mission_target.h"
#include "missions/objective_panel.h"
#include "missions/point_collision.h"
#include "missions/points_collection.h"
#include "missions/tank_count.h"
#include "outcome_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/particle_system.h"
#include "platform/services/minimap_marker.h"
#include "platform/ui/ui_image.h"
#include "player/character_audio_manager.h"
#include "player/player_movement.h"

namespace tf::test {
namespace {

// Drives the objective trackers by reporting kills, reached points and collider hits directly,
// then steps the world's clock and checks ticks, counters and the mission's outcome. Trackers are
// built switched off, filled in and only then started, because the count is taken from their
// children and settings at that point. Ends come some time after the event that earns them, so
// tests look just before and just after the due moment. The kill report and the chain's Index are
// static, so they reach the current tracker and chain without naming them. A completed mission can
// leave the static time scale at 0, which is why several tests set it back to 1.
class Objectives : public OutcomeTest {
protected:
    // The panel and both end screens start hidden, so a test that finds one showing knows an
    // objective or the end handler switched it on. No frame runs before the handler has both of
    // its screens.
    Objectives() {
        panel = &Obj("ObjectivesPanel", nullptr, false);
        SceneObject& holder = Obj("EndScreens", nullptr, false);
        end = &Obj("MissionEnd").AddComponent<GameOverAndCompleteHandler>();
        end->GameComplete = &Obj("Complete", &holder.transform(), false);
        end->GameOver = &Obj("Failed", &holder.transform(), false);
    }
    // A kill tracker with `children` targets under it, ticking `line`.
    template <class T>
    T& Tracker(const char* name, int children, SceneObject& line) {
        // The object is made inactive so that the component does not start when it is added; a
        // test can still change its fields, its list or its children before calling Start().
        SceneObject& o = Obj(name, nullptr, false);
        for (int i = 0; i < children; ++i) Obj("Target", &o.transform());
        T& t = o.AddComponent<T>();
        t.ObjectiveKillAllEnemies = &line;
        t.KillAllEnemies = true;
        return t;
    }
    // The frame after switching on lets the tracker take its count, so Counter can be read as soon
    // as this returns. Children added later are not part of what the tests expect it to count.
    void Start(SceneObject& tracker) {
        tracker.SetActive(true);
        world.Frames(1);
    }
    SceneObject* panel;
    GameOverAndCompleteHandler* end;
};

TEST_F(Objectives, KillsCountDownTickTheLineAndEndTheMissionTwoSecondsLater) {
    SceneObject& line = Line(*panel, "KillLine");
    auto& count = Tracker<EnemyCount>("Enemies", 3, line);
    // The list holds just this line's own tick, so the third kill leaves nothing open and the end
    // is scheduled. It is still absent 1.9 s later and there at 2.1 s.
    count.AllObjectivesCompletes = {&Tick(line)};
    Start(count.object());
    EXPECT_EQ(count.Counter, 3);
    EnemyCount::ReportKill();
    EnemyCount::ReportKill();
    EXPECT_FALSE(Tick(line).activeSelf());
    EnemyCount::ReportKill();
    EXPECT_TRUE(Tick(line).activeInHierarchy());
    EXPECT_TRUE(panel->activeSelf());
    world.Seconds(1.9f);
    EXPECT_EQ(end->outcome, "");
    world.Seconds(0.2f);
    EXPECT_EQ(end->outcome, "complete");
    EXPECT_FALSE(panel->activeSelf());  // hidden again 2 s after the tick
}

TEST_F(Objectives, KillsCountOnlyWhenTheObjectiveIsOn) {
    SceneObject& line = Line(*panel, "KillLine");
    auto& count = Tracker<EnemyCount>("Enemies", 2, line);
    // The objective is switched off before the tracker starts. The count is still taken from the
    // two children, but the reported kill leaves it at 2.
    count.KillAllEnemies = false;
    Start(count.object());
    EnemyCount::ReportKill();
    EXPECT_EQ(count.Counter, 2);
}

TEST_F(Objectives, MissionFiveCountsSixKillsWhateverItsChildren) {
    // The mission number has to be stored before the tracker starts, since that is when the count
    // is set: two children would give 2, yet mission 5 gives 6.
    Write(pref::kLevelSelected, 5);
    SceneObject& line = Line(*panel, "KillLine");
    auto& count = Tracker<EnemyCount>("Enemies", 2, line);
    Start(count.object());
    EXPECT_EQ(count.Counter, 6);
}

TEST_F(Objectives, TanksCountThroughTheOutcomeEntryPointAndRevealTheNextObjective) {
    SceneObject& tankLine = Line(*panel, "TankLine");
    SceneObject& killLine = Line(*panel, "KillLine");
    SceneObject& next = Obj("NextObjective", nullptr, false);
    auto& tanks = Tracker<TankCount>("Tanks", 1, tankLine);
    tanks.NextObjective = &next;
    // Both trackers watch the same two ticks. Whichever finishes first finds the other's tick
    // still off and so does not end the mission; the one that finishes second does.
    tanks.AllObjectivesCompletes = {&Tick(tankLine), &Tick(killLine)};
    auto& kills = Tracker<EnemyCount>("Enemies", 1, killLine);
    kills.AllObjectivesCompletes = tanks.AllObjectivesCompletes;
    Start(tanks.object());
    Start(kills.object());
    // The destroyed object is a separate one, not the child the tracker counted: the report itself
    // lowers the count, whatever object it names.
    MissionOutcome::TankDestroyed(Obj("Tank"));
    EXPECT_TRUE(Tick(tankLine).activeSelf());
    EXPECT_TRUE(next.activeSelf());  // another objective is still open
    // Three seconds is longer than the two-second delay of an end, so an empty outcome here means
    // none was scheduled, not that it is still on its way.
    world.Seconds(3);
    EXPECT_EQ(end->outcome, "");  // the earlier tracker only ticks its line
    EnemyCount::ReportKill();
    // The panel shows again for the last tick, so the whole list counts.
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
}

// Whether a line is done is its tick, not whether the panel (or the HUD above it) is showing:
// a tick set while it is hidden is there when it shows, and the list still ends the mission.
TEST_F(Objectives, LinesDoneWhileTheHudIsHiddenStayDoneAndEndTheMission) {
    SceneObject& hud = Obj("MissionHud");
    // Putting the panel under a HUD object lets the test hide it from above: activeInHierarchy
    // then turns false for the ticks, while their own activeSelf keeps telling whether the line is
    // done.
    panel->transform().SetParent(&hud.transform());
    SceneObject& tankLine = Line(*panel, "TankLine");
    SceneObject& killLine = Line(*panel, "KillLine");
    auto& tanks = Tracker<TankCount>("Tanks", 1, tankLine);
    tanks.AllObjectivesCompletes = {&Tick(tankLine), &Tick(killLine)};
    auto& kills = Tracker<EnemyCount>("Enemies", 1, killLine);
    kills.AllObjectivesCompletes = tanks.AllObjectivesCompletes;
    Start(tanks.object());
    Start(kills.object());
    hud.SetActive(false);  // as a briefing hides the mission HUD
    MissionOutcome::TankDestroyed(Obj("Tank"));
    // FirstOpen returns an index into the list: entry 0, the tank tick, is on although hidden, so
    // the first open one is entry 1.
    EXPECT_EQ(objective_panel::FirstOpen(tanks.AllObjectivesCompletes), 1);
    hud.SetActive(true);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(Tick(tankLine).activeInHierarchy());
    EXPECT_FALSE(Tick(killLine).activeSelf());
    world.Seconds(2.1f);  // the panel hides again
    EXPECT_EQ(objective_panel::FirstOpen(tanks.AllObjectivesCompletes), 1);
    // The HUD is hidden again so that the last kill also arrives unseen; the mission must still
    // end with nothing of the panel showing.
    hud.SetActive(false);
    EnemyCount::ReportKill();
    EXPECT_TRUE(objective_panel::AllTicked(kills.AllObjectivesCompletes));
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
}

TEST_F(Objectives, AKillAfterTheCountReachedZeroEndsTheMissionOnlyOnce) {
    Write(pref::kLevelSelected, 1);
    SceneObject& line = Line(*panel, "KillLine");
    auto& count = Tracker<EnemyCount>("Enemies", 1, line);
    count.AllObjectivesCompletes = {&Tick(line)};
    Start(count.object());
    EnemyCount::ReportKill();
    world.Seconds(1);
    EnemyCount::ReportKill();  // shows the completion again and schedules another end
    world.Seconds(3);
    // The counter goes from 1 to 0 to -1, so late kills are still subtracted. That the mission
    // ended once shows in the single payment of 50 coins and the single interstitial.
    EXPECT_EQ(count.Counter, -1);
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    EXPECT_EQ(adverts->Only("interstitial").size(), 1u);
}

// With no children the count starts at 0 and the first kill takes it below that, so completion
// must not depend on the counter landing exactly on zero.
TEST_F(Objectives, AnEmptyKillObjectiveIsDoneWithTheFirstKill) {
    SceneObject& line = Line(*panel, "KillLine");
    auto& count = Tracker<EnemyCount>("Enemies", 0, line);
    Start(count.object());
    EXPECT_EQ(count.Counter, 0);
    EnemyCount::ReportKill();
    EXPECT_TRUE(Tick(line).activeSelf());
}

// ---- The map-point chain.

class PointChain : public Objectives {
protected:
    // Chain / Holder i / Point i (the trigger), three points; only the first one shown.
    PointChain() {
        // Each point sits under a holder of its own, so switching a point off leaves its holder
        // under the chain. Both the holders and the Points list matter: tests below detach holders
        // or replace the list to tell their effects apart.
        chainObj = &Obj("Chain");
        chain = &chainObj->AddComponent<PointsCollection>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& holder = Obj("Holder" + std::to_string(i), &chainObj->transform());
            SceneObject& p = Obj("Point" + std::to_string(i), &holder.transform(), i == 0);
            SceneObject& icon = Obj("MapIcon", &p.transform());
            Obj("Marker", &icon.transform()).AddComponent<MinimapMarker>();
            auto& pc = p.AddComponent<PointCollision>();
            pc.MapIcon = &icon;
            lines[i] = &Line(*panel, "PointLine" + std::to_string(i));
            pc.Objective_Which_Is_Completed = lines[i];
            chain->Points.push_back(&p);
            points[i] = &pc;
        }
        player = &Obj("Player");
        player->SetTag("Player");
        movement = &player->AddComponent<PlayerMovement>();
        audio = &player->AddComponent<CharacterAudioManager>();
        // One frame lets the chain, the points and the player's components start before a test
        // reports anything to them.
        world.Frames(1);
    }
    SceneObject* chainObj;
    PointsCollection* chain;
    PointCollision* points[3];
    SceneObject* lines[3];
    SceneObject* player;
    PlayerMovement* movement;
    CharacterAudioManager* audio;
};

TEST_F(PointChain, PointsAreReachedInOrderAndTheLastEndsTheMission) {
    EXPECT_EQ(PointsCollection::Index, 0);
    points[0]->Reached(*player);
    // The repeated report must not advance the chain: Index stays at 1 rather than 2, and point 2
    // stays hidden.
    points[0]->Reached(*player);  // a second collider of the player: nothing more
    EXPECT_EQ(PointsCollection::Index, 1);
    EXPECT_FALSE(points[0]->object().activeSelf());
    EXPECT_TRUE(points[1]->object().activeSelf());
    EXPECT_FALSE(points[2]->object().activeSelf());
    EXPECT_TRUE(Tick(*lines[0]).activeSelf());
    world.Frames(1);
    EXPECT_EQ(points[0]->MapIcon->transform().GetChild(0)->object().GetComponent<MinimapMarker>(),
              nullptr)
        << "the reached point's marker is off the map";
    points[1]->Reached(*player);
    EXPECT_TRUE(points[2]->object().activeSelf());
    EXPECT_EQ(end->outcome, "");
    points[2]->Reached(*player);
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
    EXPECT_EQ(Time::timeScale(), 0.0f);  // frozen behind the panel
    // The time scale is static and would stay at 0 for whichever test runs next.
    Time::SetTimeScale(1);
}

TEST_F(PointChain, ABombPointMakesThePlayerPlantIt) {
    SceneObject& bomb = Obj("Bomb", &points[1]->transform(), false);
    // The bomb's yaw of 90 degrees differs from the player's, so the check on the player's angle
    // shows that reaching the point turns him to match the bomb.
    bomb.transform().SetEulerAngles(Vec3(0, 90, 0));
    points[1]->Bomb = &bomb;
    // Distinct non-zero speeds are set before the point is reached, so the test can tell that both
    // drop to 0 and that each gets its own value back.
    movement->runSpeed = 3;
    movement->walkSpeed = 1.5f;
    points[0]->Reached(*player);
    points[1]->Reached(*player);
    EXPECT_EQ(movement->runSpeed, 0.0f);
    EXPECT_EQ(movement->walkSpeed, 0.0f);
    EXPECT_FALSE(audio->RunSoundFoot);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 0.01);
    // The steps add up from the moment the point is reached: at 1.0 s the bomb is still hidden, at
    // 1.15 s it shows, and at 1.55 s the player can move again.
    world.Seconds(1.0f);
    EXPECT_FALSE(bomb.activeSelf());
    world.Seconds(0.15f);
    EXPECT_TRUE(bomb.activeSelf());  // 1.1 s after reaching it
    world.Seconds(0.4f);
    EXPECT_EQ(movement->runSpeed, 3.0f);  // back 1.5 s after
    EXPECT_EQ(movement->walkSpeed, 1.5f);
    EXPECT_TRUE(audio->RunSoundFoot);
}

TEST_F(PointChain, HostagesAtTheLastPointAreFreedAndTheKillObjectiveChecksTheMission) {
    SceneObject& killLine = Line(*panel, "KillLine");
    auto& kills = Tracker<EnemyCount>("Enemies", 0, killLine);
    // This list ties the last point to the kill line. Reaching the point ticks the first entry,
    // but the kill line has had no kill yet, so the mission stays open.
    kills.AllObjectivesCompletes = {&Tick(*lines[2]), &Tick(killLine)};
    Start(kills.object());
    // The hostage hangs from the point's holder, not from the point, so hiding the reached point
    // does not hide him. Freeing him clears that parent.
    SceneObject& hostage = Obj("Hostage", &points[2]->transform().parent()->object().transform());
    auto& follow = hostage.AddComponent<FreedHostage>();
    points[2]->Hostage = {&hostage};
    points[0]->Reached(*player);
    points[1]->Reached(*player);
    points[2]->Reached(*player);
    EXPECT_EQ(hostage.transform().parent(), nullptr);
    EXPECT_TRUE(follow.freed);
    world.Seconds(3);
    EXPECT_EQ(end->outcome, "") << "the kill line is still open";
    // The freed hostage walks after the player and stops 2 m short.
    player->transform().SetPosition(Vec3(10, 0, 0));
    // The player has jumped 10 m away, so the hostage has about 8 m to cover before he stops,
    // which six seconds must be enough for.
    world.Seconds(6);
    EXPECT_NEAR(glm::length(hostage.transform().position() - player->transform().position()), 2.0f,
                0.05f);
}

TEST_F(PointChain, AMiddlePointOfAChainWhoseParentHasOneChildEndsIt) {
    // Only one holder under the chain, but three listed points.
    for (int i = 1; i < 3; ++i) points[i]->object().transform().parent()->SetParent(nullptr);
    points[0]->Reached(*player);
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
    Time::SetTimeScale(1);
}

TEST_F(PointChain, APointWithNoChainAboveItIsLoggedAndEndsTheMission) {
    // Moved to the top of the scene, the point finds no chain among its parents. It logs that and
    // falls back to ending the mission as a lone point.
    points[0]->object().transform().SetParent(nullptr);
    LogCapture log;
    points[0]->Reached(*player);
    EXPECT_TRUE(log.Contains("has no PointsCollection"));
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
    Time::SetTimeScale(1);
}

TEST_F(PointChain, KillingTheMajorTicksItsLineAndRevealsTheNextPointWithoutEndingTheMission) {
    SceneObject& major = Obj("Major");
    SceneObject& marker = Obj("MajorMarker", &major.transform());
    Obj("Glow", &marker.transform()).AddComponent<ParticleSystem>();
    SceneObject& icon = Obj("MapIcon", &marker.transform());
    Obj("Blip", &icon.transform()).AddComponent<MinimapMarker>();
    auto& pc = marker.AddComponent<PointCollision>();
    SceneObject& majorLine = Line(*panel, "MajorLine");
    pc.Objective_Which_Is_Completed = &majorLine;
    pc.MapIcon = &icon;
    // The marker hangs from the major and not from the chain, so a search through its parents
    // would find no PointsCollection; this reference leads to it instead.
    pc.ForKillingMajor_RefofParent = chainObj;
    // The first point is hidden without being reached. The major's kill then raises Index from 0
    // to 1, and the chain shows point 1.
    points[0]->object().SetActive(false);
    pc.BulletHitObjective();
    EXPECT_EQ(PointsCollection::Index, 1);
    EXPECT_TRUE(points[1]->object().activeSelf());
    EXPECT_TRUE(Tick(majorLine).activeSelf());
    world.Seconds(3);
    EXPECT_EQ(marker.transform().GetChild(0)->object().GetComponent<ParticleSystem>(), nullptr);
    EXPECT_FALSE(icon.activeSelf()) << "what marks the major goes with him";
    // Three seconds have passed without an end because points of the chain are still open; the
    // panel that showed the major's tick has hidden itself meanwhile.
    EXPECT_EQ(end->outcome, "");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PointChain, TheMajorsKillReportedThroughTheOutcomeEntryPointCountsAndTicksItsLine) {
    SceneObject& killLine = Line(*panel, "KillLine");
    auto& kills = Tracker<EnemyCount>("Enemies", 2, killLine);
    Start(kills.object());
    SceneObject& major = Obj("Major");
    SceneObject& marker = Obj("MajorMarker", &major.transform());
    auto& pc = Obj("Point", &marker.transform()).AddComponent<PointCollision>();
    SceneObject& majorLine = Line(*panel, "MajorLine");
    pc.Objective_Which_Is_Completed = &majorLine;
    pc.ForKillingMajor_RefofParent = chainObj;
    auto& target = major.AddComponent<MissionTarget>();
    target.kind = "Major";
    // MainObjective names the marker, while the PointCollision sits on a child of it, so the kill
    // has to look below the object it is given.
    target.MainObjective = &marker;
    target.Kill();
    // A repeated kill must change neither tracker: the count stays at 1, not 0, and Index stays at
    // 1.
    target.Kill();  // a dead major is not killed twice
    EXPECT_EQ(kills.Counter, 1);
    EXPECT_TRUE(Tick(majorLine).activeSelf());
    EXPECT_EQ(PointsCollection::Index, 1);
    // A plain soldier is only a kill.
    auto& soldier = Obj("Soldier").AddComponent<MissionTarget>();
    soldier.Kill();
    // The soldier has no MainObjective, so his death takes the count from 1 to 0 and leaves the
    // chain where it was.
    EXPECT_EQ(kills.Counter, 0);
    EXPECT_EQ(PointsCollection::Index, 1);
}

// A finale: a point to reach, then the major at the end of the chain, who is also one of the
// garrison to kill. The mission ends only with both done, whichever comes last.
class Finale : public PointChain {
protected:
    Finale() {
        for (int i = 1; i < 3; ++i) points[i]->object().SetActive(false);
        killLine = &Line(*panel, "KillLine");
        kills = &Tracker<EnemyCount>("Garrison", 1, *killLine);  // a guard and the major
        // The major is made a child of the tracker before it starts, so he is counted along with
        // the one Target: the count begins at 2.
        SceneObject& major = Obj("Major", &kills->transform());
        marker = &Obj("MajorMarker", &major.transform());
        auto& pc = Obj("Marker", &marker->transform()).AddComponent<PointCollision>();
        majorLine = &Line(*panel, "MajorLine");
        pc.Objective_Which_Is_Completed = majorLine;
        pc.ForKillingMajor_RefofParent = chainObj;
        // The list is cut to the gate and the major's own point. The holders of points 1 and 2
        // remain under the chain, so here the number of holders differs from the number of points
        // to do.
        chain->Points = {chain->Points[0], &pc.object()};
        kills->AllObjectivesCompletes = {&Tick(*lines[0]), &Tick(*killLine), &Tick(*majorLine)};
        Start(kills->object());
        // The guard stands apart from the tracker's children; his kill only lowers the count,
        // which was fixed when the tracker started.
        guard = &Obj("Guard").AddComponent<MissionTarget>();
        general = &major.AddComponent<MissionTarget>();
        // His kind is left at its default, so it is this link that makes his death complete the
        // major's line.
        general->MainObjective = marker;
    }
    EnemyCount* kills;
    SceneObject *killLine, *majorLine, *marker;
    MissionTarget *guard, *general;
};

TEST_F(Finale, TheMajorKilledLastEndsTheMission) {
    points[0]->Reached(*player);
    world.Seconds(2.5f);
    EXPECT_EQ(end->outcome, "") << "the gate alone ends nothing";
    // The guard takes the count from 2 to 1, the general from 1 to 0. His death therefore closes
    // the last two lines together, the kill line and the major's.
    guard->Kill();
    general->Kill();
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
}

TEST_F(Finale, ThePointReachedLastEndsTheMission) {
    guard->Kill();
    general->Kill();
    world.Seconds(2.5f);
    EXPECT_EQ(end->outcome, "") << "the gate is still to reach";
    // Here the kills are long over, so the end has to come from the point: it finds the other two
    // ticks already on.
    points[0]->Reached(*player);
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
}

TEST_F(Finale, AGeneralKilledBeforeTheGateLeavesTheGateTheOneToReach) {
    SceneObject& generalPoint = *chain->Points[1];
    generalPoint.SetActive(false);  // his point would show once the gate is reached
    general->Kill();
    // His kill raises Index to 1, which is the place of his own point in the list. Choosing the
    // next point by that number would show it again, so the chain must skip points already done.
    EXPECT_FALSE(generalPoint.activeSelf()) << "the dead general's point is not the next";
    EXPECT_EQ(chain->NextPoint(), &points[0]->object());
    EXPECT_TRUE(points[0]->object().activeSelf());
    guard->Kill();
    world.Seconds(2.5f);
    EXPECT_EQ(end->outcome, "");
    points[0]->Reached(*player);
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
}

// Points done out of order (a later one shown early): the chain shows its first open point
// each time and ends with the last one done, whichever it is.
TEST_F(PointChain, TheChainShowsItsFirstOpenPointAndEndsWithTheLastDone) {
    points[2]->object().SetActive(true);
    points[2]->Reached(*player);
    EXPECT_EQ(chain->NextPoint(), &points[0]->object());
    EXPECT_FALSE(points[1]->object().activeSelf()) << "the count of 1 would point here";
    points[0]->Reached(*player);
    EXPECT_TRUE(points[1]->object().activeSelf());
    // Two of the three points are done, one of them the last in the list; waiting past the delay
    // shows that this position alone does not end the chain.
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "");
    points[1]->Reached(*player);
    world.Seconds(2.1f);
    EXPECT_EQ(end->outcome, "complete");
    Time::SetTimeScale(1);
}

// The high-value target: the major's marker first in the chain, then the extraction, the
// chain's only holder; no kill count. The mission ends with both lines done, in either order.
class HighValueTarget : public Objectives {
protected:
    HighValueTarget() {
        SceneObject& route = Obj("Route");
        chain = &route.AddComponent<PointsCollection>();
        SceneObject& site = Obj("ExtractionSite", &route.transform());
        extraction = &Obj("Extraction", &site.transform(), false).AddComponent<PointCollision>();
        extractLine = &Line(*panel, "ExtractLine");
        extraction->Objective_Which_Is_Completed = extractLine;
        SceneObject& major = Obj("Major");
        SceneObject& marker = Obj("MajorMarker", &major.transform());
        auto& point = Obj("Marker", &marker.transform()).AddComponent<PointCollision>();
        majorLine = &Line(*panel, "MajorLine");
        point.Objective_Which_Is_Completed = majorLine;
        point.ForKillingMajor_RefofParent = &route;
        // The list order sets what shows next: the major's point comes first although it hangs
        // from him, and the extraction second although it is the only one under the chain.
        chain->Points = {&point.object(), &extraction->object()};
        target = &major.AddComponent<MissionTarget>();
        target->MainObjective = &marker;
        player = &Obj("Player");
        player->SetTag("Player");
        world.Frames(1);
    }
    PointsCollection* chain;
    PointCollision* extraction;
    SceneObject *extractLine, *majorLine, *player;
    MissionTarget* target;
};

TEST_F(HighValueTarget, TheMajorThenTheExtractionEndsTheMission) {
    target->Kill();
    EXPECT_TRUE(extraction->object().activeSelf()) << "the extraction shows once he is dead";
    world.Seconds(2.5f);
    EXPECT_EQ(end->outcome, "");
    extraction->Reached(*player);
    world.Seconds(2.1f);
    EXPECT_TRUE(Tick(*majorLine).activeSelf());
    EXPECT_TRUE(Tick(*extractLine).activeSelf());
    EXPECT_EQ(end->outcome, "complete");
    Time::SetTimeScale(1);
}

TEST_F(HighValueTarget, TheExtractionReachedFirstWaitsForTheMajorsKill) {
    // The extraction is switched on by hand, since the chain would show it only after the major's
    // death.
    extraction->object().SetActive(true);  // reached before he died
    extraction->Reached(*player);
    world.Seconds(3);
    // The only holder's point is done, yet the mission waits for the major's. Together with the
    // one-holder case above this bounds the rule: there, open points whose holders had left the
    // chain did not delay the end; here, a major linked by reference does.
    EXPECT_EQ(end->outcome, "") << "the major still lives";
    target->Kill();
    world.Seconds(2.1f);
    EXPECT_TRUE(Tick(*majorLine).activeSelf());
    EXPECT_TRUE(Tick(*extractLine).activeSelf());
    EXPECT_EQ(end->outcome, "complete");
    Time::SetTimeScale(1);
}

// ---- The escape border and the edge of the area.

class EscapeBorder : public Objectives {
protected:
    EscapeBorder() {
        meter = &Obj("Meter").AddComponent<UiImage>();
        // The meter starts empty, and at 0.1 for each crossing nine runners leave it short of full
        // and the tenth fills it.
        meter->fillAmount = 0;
        border = &Obj("Border").AddComponent<EnemyCollisionObjective>();
        border->EnemyCrossedTheBorder = meter;
        border->DecreaseCrossedTheBorder = 0.1f;
        SceneObject& line = Line(*panel, "KillLine");
        // Twenty targets keep the count well above zero, so the border does not take the area for
        // empty and end the mission in success while the escapes are tested.
        kills = &Tracker<EnemyCount>("Enemies", 20, line);
        Start(kills->object());
    }
    // An enemy crossing the border; returns its object.
    SceneObject& Cross() {
        SceneObject& e = Obj("Runner");
        e.SetTag("Enemy");
        // The trigger is called directly, so no physics step is needed and the result can be
        // checked at once. Each call makes a new object, which the border treats as another enemy.
        border->OnTriggerEnter(e.AddComponent<BoxCollider>());
        return e;
    }
    UiImage* meter;
    EnemyCollisionObjective* border;
    EnemyCount* kills;
};

TEST_F(EscapeBorder, EachEscapeFillsTheMeterAndAFullMeterFails) {
    for (int i = 0; i < 9; ++i) {
        SceneObject& e = Cross();
        // No frame has run since the crossing, so the test checks that removal was requested
        // rather than that the runner is gone.
        EXPECT_TRUE(e.destroyRequested());
    }
    EXPECT_EQ(end->outcome, "");
    EXPECT_EQ(kills->Counter, 20) << "an escape is not a kill";
    Cross();  // ten steps of 0.1 fill it, float sums notwithstanding
    EXPECT_EQ(end->outcome, "failed");
}

TEST_F(EscapeBorder, OnlyEnemiesCountAndEachOnce) {
    SceneObject& friendly = Obj("Friendly");
    border->OnTriggerEnter(friendly.AddComponent<BoxCollider>());
    SceneObject& e = Cross();
    // The runner is already marked for destruction but still exists, so another of his colliders
    // can arrive; the meter must stay at 0.1 instead of going to 0.2.
    border->OnTriggerEnter(e.AddComponent<BoxCollider>());  // its second collider
    EXPECT_FALSE(friendly.destroyRequested());
    EXPECT_NEAR(meter->fillAmount, 0.1f, 1e-6);
}

TEST_F(EscapeBorder, NoEnemiesLeftEndsTheMissionInSuccessTwoAndAHalfSecondsLater) {
    // The counter is set directly, with no kill reported, so the kill tracker does not finish by
    // itself and the end must come from the border noticing the zero. It is due between 2.4 s and
    // 2.6 s.
    kills->Counter = 0;
    world.Seconds(2.4f);
    EXPECT_EQ(end->outcome, "");
    world.Seconds(0.2f);
    EXPECT_EQ(end->outcome, "complete");
    EXPECT_TRUE(border->once);
    Time::SetTimeScale(1);
}

TEST_F(Objectives, AnEscapeBorderWithNoKillObjectiveIsLoggedAndCountsAsDone) {
    auto& border = Obj("Border").AddComponent<EnemyCollisionObjective>();
    // The capture starts after the border is added, so the message it finds was written while time
    // was stepped, when the border looked for a count.
    LogCapture log;
    world.Seconds(2.6f);
    EXPECT_TRUE(log.Contains("no EnemyCount"));
    EXPECT_TRUE(border.once);
    EXPECT_EQ(end->outcome, "complete");
    Time::SetTimeScale(1);
}

TEST_F(Objectives, TheAreaEdgeShowsItsWarningForOneAndAHalfSeconds) {
    SceneObject& text = Obj("Warning", nullptr, false);
    auto& edge = Obj("Player").AddComponent<BoundaryCollider>();
    edge.textObj = &text;
    SceneObject& wall = Obj("Wall");
    auto& wallCollider = wall.AddComponent<BoxCollider>();
    edge.OnTriggerEnter(wallCollider);
    EXPECT_FALSE(text.activeSelf()) << "only colliders tagged BoundaryCollider warn";
    wall.SetTag("BoundaryCollider");
    edge.OnTriggerEnter(wallCollider);
    EXPECT_TRUE(text.activeSelf());
    world.Seconds(1.0f);
    // The second touch comes at 1.0 s and moves the hiding from 1.5 s to 2.5 s: the text is still
    // on at 2.0 s and off at 2.6 s. Without the restart the check at 2.0 s would fail.
    edge.OnTriggerEnter(wallCollider);  // still leaning on it: 1.5 s from this touch
    world.Seconds(1.0f);
    EXPECT_TRUE(text.activeSelf());
    world.Seconds(0.6f);
    EXPECT_FALSE(text.activeSelf());
}

}  // namespace
}  // namespace tf::test
