// The target registry: registration, ownership of a hit below a target's root, the blast and
// noise walks and their safety when targets leave during a walk.
#include "combat/combat_target.h"

#include <gtest/gtest.h>

#include "test_target.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

DummyTarget& Place(TestWorld& w, const char* name, Vec3 at) {
    auto& o = w.Create(name);
    o.transform().SetPosition(at);
    return o.AddComponent<DummyTarget>();
}

TEST(CombatTargets, RegisterWhileEnabledAndOnce) {
    TestWorld w;
    auto& a = Place(w, "a", Vec3(0));
    EXPECT_EQ(CombatTargets::Count(), 1u);
    CombatTargets::Register(a);
    EXPECT_EQ(CombatTargets::Count(), 1u);
    a.SetEnabled(false);
    EXPECT_EQ(CombatTargets::Count(), 0u);
    CombatTargets::Unregister(a);  // absent: nothing
    a.SetEnabled(true);
    EXPECT_TRUE(CombatTargets::IsRegistered(a));
    w.scene().Destroy(a.object());
    w.Frames(1);
    EXPECT_EQ(CombatTargets::Count(), 0u);
}

TEST(CombatTargets, OwningClimbsToTheNearestRegisteredRoot) {
    TestWorld w;
    auto& soldier = Place(w, "soldier", Vec3(0));
    // A head seven levels down, as the soldier layout has it.
    Transform* t = &soldier.transform();
    for (int i = 0; i < 7; ++i) t = &w.Create("bone", t).transform();
    EXPECT_EQ(CombatTargets::Owning(t->object()), &soldier);
    EXPECT_EQ(CombatTargets::Owning(w.Create("wall")), nullptr);
}

TEST(CombatTargets, BlastKillsWithinTheRadiusAndTheStruckTankOnly) {
    TestWorld w;
    auto& near = Place(w, "near", Vec3(0, 0, 29.9f));
    auto& edge = Place(w, "edge", Vec3(30, 0, 0));  // touching the radius counts
    auto& far = Place(w, "far", Vec3(0, 0, 31));
    auto& tank = Place(w, "tank", Vec3(5, 0, 0));
    tank.soldier = false;
    auto& struckTank = Place(w, "struck", Vec3(0, 0, 40));  // struck far from the centre
    struckTank.soldier = false;

    Blast b{BlastKind::Rocket, Vec3(0), 30, &struckTank.object(), nullptr};
    EXPECT_EQ(CombatTargets::BlastAt(b), 4u);
    EXPECT_FALSE(near.alive);
    EXPECT_FALSE(edge.alive);
    EXPECT_TRUE(far.alive);
    EXPECT_TRUE(tank.alive);
    EXPECT_EQ(tank.blasts, 1);
    EXPECT_FALSE(struckTank.alive);
    // The dead left the registry during the walk; the others are still there, in order.
    EXPECT_EQ(CombatTargets::Count(), 2u);
    EXPECT_TRUE(CombatTargets::IsRegistered(far));
    EXPECT_TRUE(CombatTargets::IsRegistered(tank));
}

TEST(CombatTargets, TargetsLeavingOrJoiningDuringAWalkAreSafe) {
    TestWorld w;
    std::vector<DummyTarget*> ts;
    for (int i = 0; i < 6; ++i) ts.push_back(&Place(w, "t", Vec3(float(i), 0, 0)));
    std::vector<CombatTarget*> visited;
    DummyTarget* added = nullptr;
    CombatTargets::ForEachWithin(Vec3(0), 100, [&](CombatTarget& t, float) {
        visited.push_back(&t);
        if (&t == ts[1]) {
            CombatTargets::Unregister(*ts[0]);   // behind: already visited
            CombatTargets::Unregister(*ts[3]);   // ahead: must not be visited
            added = &Place(w, "late", Vec3(0));  // joins: not visited in this walk
        }
    });
    std::vector<CombatTarget*> expected{ts[0], ts[1], ts[2], ts[4], ts[5]};
    EXPECT_EQ(visited, expected);
    // After the walk the holes are gone and the newcomer is in.
    EXPECT_EQ(CombatTargets::Count(), 5u);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(CombatTargets::IsRegistered(*added));
    std::size_t n = 0;
    CombatTargets::ForEach([&](CombatTarget&) { ++n; });
    EXPECT_EQ(n, 5u);
}

TEST(CombatTargets, NoiseReachesEveryTargetInRange) {
    TestWorld w;
    auto& a = Place(w, "a", Vec3(10, 0, 0));
    auto& b = Place(w, "b", Vec3(0, 0, 60));
    Noise n{NoiseKind::Blast, Vec3(0), 50, nullptr};
    EXPECT_EQ(CombatTargets::NoiseAt(n), 1u);
    EXPECT_TRUE(a.alerted);
    EXPECT_FALSE(b.alerted);
    ASSERT_EQ(a.heard.size(), 1u);
    EXPECT_EQ(a.heard[0], NoiseKind::Blast);
}

}  // namespace
}  // namespace tf::test
