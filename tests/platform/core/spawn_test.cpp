// Spawning copies of an object tree (a template) with its components and fields.
#include <gtest/gtest.h>

#include "recorder.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

struct Stats {
    int damage = 1;
    std::vector<float> spread;
    static void Describe(TypeInfo<Stats>& t) {
        t.Field("damage", &Stats::damage).Field("spread", &Stats::spread);
    }
};

class Gun : public Behaviour {
public:
    Ref<Transform> muzzle;
    Ref<SceneObject> owner;
    Stats stats;
    // Left out of Describe, so it counts just the OnCreate calls this very instance has received.
    int created = 0;
    void OnCreate() override { ++created; }
    static void Describe(TypeInfo<Gun>& t) {
        t.Field("muzzle", &Gun::muzzle).Field("owner", &Gun::owner).Field("stats", &Gun::stats);
    }
};

TEST(Spawn, CopiesTheTreeFieldsAndRemapsInnerReferences) {
    TestWorld world;
    RegisterType<Gun>("Gun");
    Scene library("library");  // asleep: originals never run
    library.SetTemplateLibrary(true);
    SceneObject& proto = library.CreateObject("Rifle");
    proto.SetTag("Weapon");
    proto.SetLayer(9);
    SceneObject& muzzle = library.CreateObject("Muzzle", &proto.transform());
    muzzle.transform().SetLocalPosition({0, 0, 1});
    // Lives in another scene and outside the tree being copied, so the reference to it has nothing
    // to be remapped to.
    SceneObject& outsider = world.Create("Player");
    Gun& g = proto.AddComponent<Gun>();
    g.muzzle = &muzzle.transform();
    g.owner = &outsider;
    g.stats.damage = 7;
    g.stats.spread = {0.5f, 1.5f};
    // Adding a component inside a template library does not run its OnCreate.
    EXPECT_EQ(g.created, 0);

    SceneObject& copy = world.scene().Spawn(proto, {10, 0, 0}, EulerToQuat({0, 90, 0}));
    Gun* c = copy.GetComponent<Gun>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(copy.tag(), "Weapon");
    EXPECT_EQ(copy.layer(), 9);
    ASSERT_TRUE(c->muzzle);
    EXPECT_NE(c->muzzle.get(), &muzzle.transform());  // points into the copy
    // The copied reference must lead to the copy's own first child, the counterpart of Muzzle.
    EXPECT_EQ(&c->muzzle->object(), &copy.transform().GetChild(0)->object());
    EXPECT_EQ(c->owner.get(), &outsider);  // outside the copy: unchanged
    EXPECT_EQ(c->stats.damage, 7);
    EXPECT_EQ(c->stats.spread, (std::vector<float>{0.5f, 1.5f}));
    // The yaw of 90 degrees turns the muzzle's local offset of 1 along Z into +X, so x is 10 + 1 =
    // 11.
    EXPECT_NEAR(c->muzzle->position().x, 11, 1e-4);  // placed at the pose given
    EXPECT_EQ(g.created, 0);
}

TEST(Spawn, AnInactiveOriginalGivesAnInactiveCopyThatAwakensWhenSwitchedOn) {
    TestWorld world;
    Journal().clear();
    SceneObject& proto = world.Create("proto");
    AddRecorder(proto, "p");
    // The original lives in the running world, so its own hooks have already written to the
    // journal; the second Clear leaves only what the copy does.
    proto.SetActive(false);
    Journal().clear();
    SceneObject& copy = world.scene().Spawn(proto);
    // An inactive copy gets no hook at all, not even create.
    EXPECT_TRUE(Journal().empty());
    copy.SetActive(true);
    // The copy logs as "p" because tagName is a described field and was copied. Create comes
    // before enable, and there is no "p.start" since no frame has run.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.create", "p.enable"}));
}

}  // namespace
}  // namespace tf::test
