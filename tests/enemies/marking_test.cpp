// What the aim tells the player: the cursor turns red over a living soldier (body or head) and
// its bar shows, lingering 0.15 s after the aim leaves; the auto-target lock starts only with
// "AutoTarget" on and the soldier's body on screen, holds on that soldier, and lets go when
// aiming stops or the soldier dies.
#include "combat/handle_shooting.h"
#include "enemies/cursor_and_enemy_health_enable.h"
#include "enemies/look_target.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/render_system.h"
#include "player/state_manager.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

class MarkingTest : public SoldierTest {
protected:
    MarkingTest() {
        RegisterRenderTypes();
        world.engine().AddSystem(std::make_unique<RenderSystem>());
        SceneObject& cam = world.Create("Camera");
        cam.transform().SetPosition(Vec3(0, 1.5f, -2));
        cam.AddComponent<Camera>().farClipPlane = 300;
        SceneObject& hud = world.Create("Crosshair");
        for (const char* n : {"Up", "Down"})
            images.push_back(&world.Create(n, &hud.transform()).AddComponent<UiImage>());
        SceneObject& root = world.Create("Shooter");
        root.SetActive(false);
        hub = &root.AddComponent<StateManager>();
        shooting = &root.AddComponent<HandleShooting>();
        shooting->bulletSpawnPoint = &world.Create("Muzzle", &root.transform()).transform();
        shooting->bulletSpawnPoint->SetLocalPosition(Vec3(0, 1.5f, 0));
        cursor = &root.AddComponent<CursorAndEnemyHealthEnable>();
        cursor->Cursor = &hud;
        lock = &root.AddComponent<LookTarget>();
        marker = &world.Create("Marker", &root.transform());
        marker->SetActive(false);
        lock->TargetCursor = marker;
        root.SetActive(true);
        Steps(1);
    }
    // A soldier ahead with a body mesh the camera can see.
    Soldier& Target(const Vec3& at) {
        Soldier& s = MakeSoldier(at, {.patrol = false, .started = true, .yaw = 180});
        SceneObject* model =
            s.root->transform().GetChild(2) ? &s.root->transform().GetChild(2)->object() : nullptr;
        SceneObject& torso = world.Create("Torso", &model->transform());
        torso.transform().SetLocalPosition(Vec3(0, 1.2f, 0));
        torso.AddComponent<MeshRenderer>();
        return s;
    }
    // One frame aiming at `point` (or not aiming when absent).
    void Aim(const Vec3* point) {
        hub->aiming = point != nullptr;
        if (point) hub->lookHitPosition = *point;
        Steps(1);
        hub->aiming = point != nullptr;
        if (point) hub->lookHitPosition = *point;
        cursor->OnFrame();
        lock->OnFrame();
    }
    bool Red() const { return images[0]->color.g < 0.5f && images[1]->color.g < 0.5f; }
    bool BarShown(const Soldier& s) const {
        return s.bar->transform().parent()->object().activeSelf();
    }

    std::vector<UiImage*> images;
    StateManager* hub = nullptr;
    HandleShooting* shooting = nullptr;
    CursorAndEnemyHealthEnable* cursor = nullptr;
    LookTarget* lock = nullptr;
    SceneObject* marker = nullptr;
};

TEST_F(MarkingTest, TheCursorTurnsRedOnlyOverALivingSoldierAndItsBarLingers) {
    Soldier& s = Target(Vec3(0, 0, 12));
    const Vec3 body(0, 1, 12), head = s.head->transform().position(), wall(6, 1, 12);
    Wall(Vec3(6, 1, 14), Vec3(2, 3, 0.5f), 10);
    Steps(1);

    Aim(&body);
    EXPECT_TRUE(Red());
    EXPECT_TRUE(BarShown(s));
    Aim(&wall);
    EXPECT_FALSE(Red());
    Steps(3);  // away for 0.06 s, then back: the bar stays up
    EXPECT_TRUE(BarShown(s));
    Aim(&head);
    EXPECT_TRUE(Red()) << "the head counts for its soldier";
    Seconds(0.3f);
    EXPECT_TRUE(BarShown(s));
    Aim(&wall);
    Seconds(0.2f);
    EXPECT_FALSE(BarShown(s)) << "0.15 s after the aim left";

    // Killed: the body still stands in the ray but it is no enemy any more.
    s.hits->EnemyDie();
    Steps(1);
    Aim(&body);
    EXPECT_FALSE(Red());
    EXPECT_FALSE(BarShown(s));

    // Aiming stops: the input mapping turns the cursor white and hides the bar.
    Soldier& other = Target(Vec3(3, 0, 12));
    const Vec3 otherBody(3, 1, 12);
    Aim(&otherBody);
    ASSERT_TRUE(Red());
    TargetMarking::Current->WhiteCursor();
    TargetMarking::Current->DisableTarget();
    EXPECT_FALSE(Red());
    EXPECT_FALSE(BarShown(other));
}

TEST_F(MarkingTest, TheLockNeedsAutoTargetHoldsOnItsSoldierAndLetsGo) {
    Soldier& s = Target(Vec3(0, 0, 12));
    Soldier& t = Target(Vec3(4, 0, 12));
    const Vec3 body(0, 1, 12), otherBody(4, 1, 12);

    Write(pref::kAutoTarget, pref::kFlagOff);
    for (int i = 0; i < 3; ++i) Aim(&body);
    EXPECT_FALSE(LookTarget::TargetLockedRef) << "auto-target off";
    EXPECT_FALSE(marker->activeSelf());

    Write(pref::kAutoTarget, pref::kFlagOn);
    Aim(&body);
    EXPECT_TRUE(TargetLock::Current->LockedWhileAiming());
    EXPECT_EQ(TargetLock::Current->LockedTarget(), s.root);
    Aim(&otherBody);
    EXPECT_EQ(LookTarget::Target.get(), s.root) << "the lock stays with the first soldier";

    Aim(nullptr);
    EXPECT_FALSE(LookTarget::TargetLockedRef);
    EXPECT_TRUE(LookTarget::currentName.empty());
    Aim(&otherBody);
    EXPECT_EQ(LookTarget::Target.get(), t.root) << "a new aim may lock another";

    t.hits->KillAutoTargetedEnemy();
    Steps(1);
    EXPECT_FALSE(LookTarget::TargetLockedRef) << "released at its death";
    Aim(&otherBody);
    EXPECT_FALSE(LookTarget::TargetLockedRef) << "a body does not lock";
}

TEST_F(MarkingTest, ASoldierOffEveryCameraCannotStartALock) {
    Write(pref::kAutoTarget, pref::kFlagOn);
    Soldier& s = Target(Vec3(0, 0, 12));
    s.root->transform()
        .GetChild(2)
        ->GetChild(s.root->transform().GetChild(2)->childCount() - 1)
        ->object()
        .GetComponent<MeshRenderer>()
        ->SetEnabled(false);
    const Vec3 body(0, 1, 12);
    for (int i = 0; i < 2; ++i) Aim(&body);
    EXPECT_FALSE(LookTarget::TargetLockedRef);
}

}  // namespace
}  // namespace tf::test
