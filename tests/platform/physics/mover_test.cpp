// The character capsule mover: free moves, sliding along walls, ground, simple moves, contacts.
#include "physics_fixture.h"

namespace tf::test {
namespace {

// Every test starts with ground whose top is at y = 0 and a soldier on layer 9. The capsule's
// centre is 1 above the object's origin, so a soldier standing on the ground has a transform y of
// about 0.
class MoverTest : public PhysicsTest {
protected:
    MoverTest() {
        Box("ground", {0, -0.5f, 0}, {40, 1, 40});
        SceneObject& o = world.Create("soldier");
        o.SetLayer(9);
        mover = &o.AddComponent<CharacterMover>();
        mover->center = {0, 1, 0};
        world.Frames(1, 0.02f);
    }
    // Points into the soldier object, which the scene owns; it is valid only while that object
    // lives.
    CharacterMover* mover = nullptr;
};

TEST_F(MoverTest, SlidesAlongAWallInsteadOfStopping) {
    Box("wall", {0, 1, 2}, {20, 2, 1});  // face at z = 1.5
    mover->transform().SetPosition({0, 0.01f, 0});
    world.Frames(1, 0.02f);
    // Move takes a displacement and acts within the call, so the position is read below without
    // another frame. The frame before it lets the new wall and the changed transform reach the
    // physics world.
    mover->Move({1, 0, 3});
    const Vec3 p = mover->transform().position();
    EXPECT_NEAR(p.z, 1.0f, 0.05f);  // radius 0.5 from the wall face
    EXPECT_GT(p.x, 0.9f);           // kept its sideways part
}

TEST_F(MoverTest, SimpleMoveFallsToTheGroundAndWalks) {
    mover->transform().SetPosition({0, 2, 0});
    world.Frames(1, 0.02f);
    // A zero speed still has to fall: 60 frames of 1/30 give the soldier 2 seconds to drop 2 units
    // and settle.
    for (int i = 0; i < 60; ++i) {
        mover->SimpleMove({0, 0, 0});
        world.Frames(1, 1.0f / 30);
    }
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(mover->transform().position().y, 0, 0.05f);
    for (int i = 0; i < 30; ++i) {
        // SimpleMove takes a speed, not a distance: 3 units a second over 30 frames of 1/30 is 3
        // units along x. It must return true on each call while the soldier walks on the ground.
        EXPECT_TRUE(mover->SimpleMove({3, 5, 0}));  // the vertical part is ignored
        world.Frames(1, 1.0f / 30);
    }
    EXPECT_NEAR(mover->transform().position().x, 3, 0.1f);
    EXPECT_NEAR(mover->transform().position().y, 0, 0.05f);
    EXPECT_NEAR(mover->velocity().x, 3, 0.1f);
}

TEST_F(MoverTest, ClimbsLedgesUpToItsStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.ledge);
        // Centring the box at half its height puts its bottom on the ground and its top at y =
        // ledge, the height a climbing soldier should end at.
        BoxCollider& step = Box("step", {0, c.ledge / 2, 3}, {10, c.ledge, 2});  // from z = 2 to 4
        mover->transform().SetPosition({0, 0.01f, 0});
        world.Frames(1, 0.02f);
        // One second at speed 3 would reach z = 3, the middle of the ledge. A soldier who cannot
        // climb stops a radius short of its front face, at 2 - 0.5 = 1.5.
        for (int i = 0; i < 60; ++i) {
            mover->SimpleMove({0, 0, 3});
            world.Frames(1, 1.0f / 60);
        }
        const Vec3 p = mover->transform().position();
        if (c.climbs) {
            EXPECT_GT(p.z, 2.5f);
            EXPECT_NEAR(p.y, c.ledge, 0.05f);
        } else {
            EXPECT_NEAR(p.z, 1.5f, 0.05f);
            EXPECT_NEAR(p.y, 0, 0.05f);
        }
        EXPECT_TRUE(mover->isGrounded());
        // The step must be gone before the next case puts one of another height in the same place;
        // the frame after this call carries out the destruction.
        world.scene().Destroy(step.object());
        world.Frames(1, 0.02f);
    }
}

TEST_F(MoverTest, TouchingAnotherSoldierRaisesContactOnce) {
    SceneObject& other = world.Create("other");
    other.SetLayer(9);
    other.transform().SetPosition({0, 0, 2});
    other.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    other.AddComponent<PhysicsJournal>(&journal);
    mover->object().AddComponent<PhysicsJournal>(&journal);
    world.Frames(1, 0.02f);
    mover->transform().SetPosition({0, 0.01f, 0});
    world.Frames(1, 0.02f);
    mover->Move({0, 0, 2});
    // Pushes again into the capsule already being touched. This must add no second pair of journal
    // lines, and the soldier must stay near z = 1, short of the other at z = 2.
    mover->Move({0, 0, 0.5f});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"soldier.contact:other", "other.contact:soldier"}));
    EXPECT_NEAR(mover->transform().position().z, 1.0f, 0.05f);
}

// Switching off takes effect at once, with no frame before the move or the ray, while switching on
// is given one frame before the ray must hit again.
TEST_F(MoverTest, DisabledMoverStaysPut) {
    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({1, 0, 0}), Vec3(0));
    EXPECT_EQ(mover->transform().position(), Vec3(0));
    // And rays no longer see it.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-3, 1, 0}, {1, 0, 0}, 5, LayerMask::Only(9), hit));
    mover->SetEnabled(true);
    world.Frames(1, 0.02f);
    EXPECT_TRUE(Physics::Raycast({-3, 1, 0}, {1, 0, 0}, 5, LayerMask::Only(9), hit));
}

}  // namespace
}  // namespace tf::test
