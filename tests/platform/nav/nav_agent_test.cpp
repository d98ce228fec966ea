// The path-finding agent (steering, re-planning, arrival) and crowd avoidance.
#include "nav_fixture.h"

#include <algorithm>

namespace tf::test {
namespace {

// Moves itself along the steering velocity, as a game follower without a controller would.
class Walker : public NavAgent {
public:
    int arrivals = 0;
    void OnTargetReached() override { ++arrivals; }
    void OnFrame() override {
        if (!canMove) return;
        const Vec3 v = CalculateVelocity(transform().position());
        transform().SetPosition(transform().position() + v * Time::deltaTime());
    }
};

class NavAgentTest : public NavTest {
public:
    NavAgentTest() {
        WallWithGap(12, 4);
        Build();
        world.engine().AddSystem(std::make_unique<NavSystem>()).buildOnActivate = false;
        goal = &world.Create("goal").transform();
        goal->SetPosition({0, 0, 5});
    }
    Walker& MakeWalker(const Vec3& at) {
        SceneObject& o = world.Create("soldier");
        o.transform().SetPosition(at);
        auto& w = o.AddComponent<Walker>();
        w.target = goal;
        return w;
    }
    Transform* goal = nullptr;
};

TEST_F(NavAgentTest, WalksAroundTheWallAndArrivesOnce) {
    Walker& w = MakeWalker({0, 0, -5});
    world.Seconds(20);
    EXPECT_EQ(w.arrivals, 1);
    EXPECT_TRUE(w.targetReached());
    EXPECT_LT(glm::length(w.transform().position() - goal->position()),
              w.endReachedDistance + 0.05f);
}

TEST_F(NavAgentTest, SteeringSlowsDownNearTheEnd) {
    Walker& w = MakeWalker({0, 0, 3});
    w.canMove = false;
    world.Frames(1);
    ASSERT_TRUE(w.hasPath());
    EXPECT_NEAR(glm::length(w.CalculateVelocity({0, 0, 3})), w.speed, 1e-3f);
    // 0.3 from the end, slow-down distance 0.6: half speed.
    EXPECT_NEAR(glm::length(w.CalculateVelocity({0, 0, 4.7f})), w.speed * 0.5f, 0.05f);
    EXPECT_EQ(w.arrivals, 0);
    EXPECT_EQ(w.CalculateVelocity({0, 0, 4.9f}), Vec3(0));
    EXPECT_EQ(w.arrivals, 1);
}

TEST_F(NavAgentTest, ReplansOnItsIntervalWhileSearchIsAllowed) {
    Walker& w = MakeWalker({-5, 0, -5});
    w.canMove = false;
    world.Frames(1);
    ASSERT_TRUE(w.hasPath());
    goal->SetPosition({-5, 0, -10});
    world.Seconds(0.3f);
    EXPECT_GT(w.path().back().z, 4);  // not yet
    world.Seconds(0.3f);
    EXPECT_NEAR(w.path().back().z, -10, 0.3f);
    w.canSearch = false;
    goal->SetPosition({-15, 0, -15});
    world.Seconds(1);
    EXPECT_NEAR(w.path().back().x, -5, 0.3f);
    // Without a target there is no path and no steering.
    w.target = nullptr;
    w.SearchPath();
    EXPECT_FALSE(w.hasPath());
    EXPECT_EQ(w.CalculateVelocity({0, 0, 0}), Vec3(0));
}

// A follower with its own start hook that does not call the agent's.
class OwnStart : public NavAgent {
public:
    bool ranStart = false;
    void OnStart() override { ranStart = true; }
};

TEST_F(NavAgentTest, SearchingStartsEvenWhenADerivedStartSkipsTheBase) {
    SceneObject& o = world.Create("tank");
    o.transform().SetPosition({0, 0, -5});
    auto& agent = o.AddComponent<OwnStart>();
    agent.target = goal;
    world.Frames(1);
    EXPECT_TRUE(agent.ranStart);
    world.Frames(1);
    EXPECT_TRUE(agent.hasPath());
    // Switched off, it stops re-planning.
    agent.SetEnabled(false);
    goal->SetPosition({-15, 0, -15});
    world.Seconds(1);
    EXPECT_GT(agent.path().back().z, 4);
}

// Walks through a crowd controller toward a fixed point.
class CrowdWalker : public Behaviour {
public:
    Vec3 goal{0};
    float speed = 3;
    void OnFrame() override {
        Vec3 d = goal - transform().position();
        d.y = 0;
        const float len = glm::length(d);
        GetComponent<NavCrowdController>()->Move(len > 0.2f ? d / len * speed : Vec3(0));
    }
};

TEST_F(NavAgentTest, CrowdAgentsStepAroundEachOther) {
    auto make = [&](const char* name, Vec3 from, Vec3 to) -> SceneObject& {
        SceneObject& o = world.Create(name);
        o.transform().SetPosition(from);
        o.AddComponent<NavCrowdController>();
        o.AddComponent<CrowdWalker>().goal = to;
        return o;
    };
    // Head on along the same line.
    SceneObject& a = make("a", {-8, 0, -8}, {8, 0, -8});
    SceneObject& b = make("b", {8, 0, -8}, {-8, 0, -8});
    EXPECT_EQ(NavMesh::Of(world.scene()).crowdAgentCount(), 2);
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        world.Frames(1);
        closest =
            std::min(closest, glm::length(a.transform().position() - b.transform().position()));
    }
    EXPECT_GT(closest, 0.8f);  // two radii of 0.5, a little squeeze allowed
    EXPECT_LT(glm::length(a.transform().position() - Vec3(8, 0, -8)), 0.6f);
    EXPECT_LT(glm::length(b.transform().position() - Vec3(-8, 0, -8)), 0.6f);
    // Switching a controller off takes it out of the crowd.
    a.GetComponent<NavCrowdController>()->SetEnabled(false);
    EXPECT_EQ(NavMesh::Of(world.scene()).crowdAgentCount(), 1);
}

// Three agents standing shoulder to shoulder fill the gap in the wall; a fourth comes up behind
// them for the far side. It is held back: it waits its turn and retries with the cheap
// avoidance, never walking into the ones standing. Once they step out of the way it goes on
// with the fine avoidance and arrives.
TEST_F(NavAgentTest, AnAgentHeldBackWaitsItsTurnThenArrives) {
    std::vector<SceneObject*> standing;
    for (float x : {11.0f, 12.0f, 13.0f}) {
        SceneObject& o = world.Create("standing");
        o.transform().SetPosition({x, 0, 0});
        o.AddComponent<NavCrowdController>();
        o.AddComponent<CrowdWalker>().speed = 0;
        standing.push_back(&o);
    }
    SceneObject& w = world.Create("walker");
    w.transform().SetPosition({12, 0, -6});
    auto& crowd = w.AddComponent<NavCrowdController>();
    w.AddComponent<CrowdWalker>().goal = {12, 0, 6};
    bool wasBlocked = false, waited = false;
    float closest = 100;
    for (int i = 0; i < 60 * 6; ++i) {
        world.Frames(1);
        wasBlocked |= crowd.blocked();
        waited |= crowd.blocked() && crowd.standing();
        for (SceneObject* o : standing)
            closest = std::min(closest,
                               glm::length(o->transform().position() - w.transform().position()));
        EXPECT_TRUE(standing[0]->GetComponent<NavCrowdController>()->standing());
    }
    EXPECT_TRUE(wasBlocked);
    EXPECT_TRUE(waited);
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(w.transform().position().z, 0);  // still behind them
    // The middle one steps aside.
    standing[1]->GetComponent<CrowdWalker>()->goal = {12, 0, 4};
    standing[1]->GetComponent<CrowdWalker>()->speed = 3;
    standing[1]->transform().SetPosition({8, 0, 2});  // (a teleport: put out of the way at once)
    for (SceneObject* o : {standing[0], standing[2]})
        o->GetComponent<NavCrowdController>()->SetEnabled(false);
    world.Seconds(8);
    EXPECT_LT(glm::length(w.transform().position() - Vec3(12, 0, 6)), 0.6f);
    EXPECT_FALSE(crowd.blocked());
}

// An agent alone that asks to go straight through the wall is slowed by the wall, not by a
// queue: it is never held back to wait (with the cheap set it would stand there for good).
TEST_F(NavAgentTest, AnAgentAloneAgainstAWallIsNeverHeldBack) {
    SceneObject& w = world.Create("walker");
    w.transform().SetPosition({0, 0, -3});
    auto& crowd = w.AddComponent<NavCrowdController>();
    w.AddComponent<CrowdWalker>().goal = {0, 0, 3};
    for (int i = 0; i < 60 * 4; ++i) {
        world.Frames(1);
        ASSERT_FALSE(crowd.blocked()) << "frame " << i;
    }
    EXPECT_FALSE(crowd.standing());
    EXPECT_LT(w.transform().position().z, 0);  // the wall still holds it
}

// Agents that came due together re-plan a few a frame, not all on one frame, and none is
// left behind.
TEST_F(NavAgentTest, ACrowdDueTogetherReplansOverAFewFrames) {
    std::vector<Walker*> walkers;
    for (int i = 0; i < 40; ++i) {
        Walker& w = MakeWalker({-15 + 0.75f * static_cast<float>(i), 0, -8});
        w.canMove = false;
        walkers.push_back(&w);
    }
    world.Frames(1);
    for (Walker* w : walkers) ASSERT_TRUE(w->hasPath());
    goal->SetPosition({-5, 0, 8});
    // Every one is due once repathRate has run out; count the paths that end at the new goal.
    auto replanned = [&] {
        return std::count_if(walkers.begin(), walkers.end(), [&](Walker* w) {
            return glm::length(w->path().back() - goal->position()) < 0.5f;
        });
    };
    int frames = 0;
    while (replanned() == 0 && frames < 60) {
        world.Frames(1);
        ++frames;
    }
    const auto first = replanned();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 40);
    world.Frames(3);
    EXPECT_EQ(replanned(), 40);
}

}  // namespace
}  // namespace tf::test
