/*
 * Builds the world that soldier tests run in and assembles a player, walls and soldiers in it from
 * code instead of from templates. The fixture's members are constructed in order: component types
 * and clips are registered first, then the world is made, then the outcome recorder is installed,
 * and only then does the constructor body add physics. Tests create objects through the Make
 * functions and advance time with Steps or Seconds. The preference store, the outcome handlers and
 * the recorder's counts are process-wide, so each test sets them up anew.
 */
#include "soldier_fixture.h"

#include <memory>

#include "combat/enemy_back.h"
#include "combat/handle_shooting.h"
#include "combat/stealth_kill.h"
#include "enemies/alarm.h"
#include "enemies/register_types.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_types.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/register_types.h"
#include "player/character_audio_manager.h"

namespace tf::test {

EnemyTypes::EnemyTypes() {
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterEnemyTypes();
    RegisterType<StealthKill>("StealthKill");
    RegisterType<HandleShooting>("HandleShooting");  // its scheduled operations run by name
    std::vector<std::string> errors;
    // Each clip is one second long and moves no bones, so code that plays clips by name finds them
    // without any animation data.
    for (const char* clip : {"idle", "patrol_walk", "sprint_forward_inPlace", "firing_rifle",
                             "death_from_back_headshot", "death_from_front_headshot",
                             "death_from_the_back", "being_strangled"})
        AnimLibrary::Get().AddClipText(clip, R"({"length": 1, "transforms": []})", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
}

OutcomeRecorder::OutcomeRecorder() {
    // The counts are static so that the handlers below need no captures; constructing a second
    // recorder therefore zeroes the first one's counts.
    kills = failures = 0;
    MissionOutcome::Handlers h;
    h.enemyKilled = [](SceneObject&) { ++kills; };
    h.missionFailed = [] { ++failures; };
    previous = MissionOutcome::Install(h);
}

OutcomeRecorder::~OutcomeRecorder() { MissionOutcome::Install(previous); }

SoldierTest::SoldierTest() {
    SetLogToStderr(false);
    // A fresh store keeps a difficulty level written by one test from reaching the next.
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    world.engine().AddSystem(std::make_unique<PhysicsSystem>());
    CharacterAudioManager::RunningSound = false;
}

// This body runs before the members are destroyed, so the world is torn down with no store
// installed.
SoldierTest::~SoldierTest() { PreferenceStore::Install(nullptr); }

GameStates& SoldierTest::DifficultyRow(int level) {
    // Valid levels are 0 to 2. Repeated calls leave the size at three, so rows filled earlier keep
    // their values and references to them stay good.
    rows_.resize(3);
    SceneObject& o = world.Create("Table");
    Difficulty::Install(o.AddComponent<Alarm>(), rows_);  // any behaviour owns the table
    Write(pref::kDifficultyLevel, level);
    return rows_[level];
}

SceneObject& SoldierTest::MakePlayer(const Vec3& position) {
    SceneObject& p = world.Create("Player");
    p.SetTag("Player");
    p.SetLayer(FieldOfView::kPlayerLayer);
    p.transform().SetPosition(position);
    auto& cap = p.AddComponent<CapsuleCollider>();
    // Centre 0.9 with height 1.8 puts the capsule's bottom at the player's origin, which is
    // therefore at the feet.
    cap.center = Vec3(0, 0.9f, 0);
    cap.height = 1.8f;
    cap.radius = 0.3f;
    SceneObject& model = world.Create("Model", &p.transform());
    model.transform().SetLocalPosition(Vec3(0, 1.5f, 0));
    SceneObject& hud = world.Create("HealthBar");
    playerBar = &hud.AddComponent<UiImage>();
    playerHealth = &p.AddComponent<PlayerHealth>();
    playerHealth->HealthBar = playerBar;
    player = &p;
    return p;
}

SceneObject& SoldierTest::Wall(const Vec3& center, const Vec3& size, int layer) {
    SceneObject& w = world.Create("Wall");
    w.SetLayer(layer);
    w.transform().SetPosition(center);
    w.AddComponent<BoxCollider>().size = size;
    return w;
}

Soldier& SoldierTest::MakeSoldier(const Vec3& position, Options o) {
    auto s = std::make_unique<Soldier>();
    const std::string name = "Soldier " + std::to_string(soldiers.size());
    SceneObject& root = world.Create(name);
    // Kept inactive until all components and references are in place, so the soldier does not
    // start half wired.
    root.SetActive(false);
    root.SetTag("Enemy");
    root.SetLayer(FieldOfView::kSoldierLayer);
    root.transform().SetPosition(position);
    root.transform().SetRotation(EulerToQuat(Vec3(0, o.yaw, 0)));
    auto& cap = root.AddComponent<CapsuleCollider>();
    cap.isTrigger = true;
    cap.center = Vec3(0, 0.9f, 0);
    cap.height = 1.8f;
    cap.radius = 0.3f;

    // child 0: the blocker; child 1: the bar; child 2: the skeleton; child 3: the back marker.
    SceneObject& blocker = world.Create("Blocker", &root.transform());
    blocker.SetLayer(FieldOfView::kSoldierLayer);
    auto& bcap = blocker.AddComponent<CapsuleCollider>();
    bcap.center = Vec3(0, 0.9f, 0);
    bcap.height = 1.8f;
    bcap.radius = 0.25f;
    SceneObject& barRoot = world.Create("HealthBarCanvas", &root.transform());
    barRoot.SetActive(false);
    SceneObject& fill = world.Create("Fill", &barRoot.transform());
    s->bar = &fill.AddComponent<UiImage>();
    Transform* bone = &world.Create("Model", &root.transform()).transform();
    s->clips = &bone->object().AddComponent<ClipPlayer>();
    // Offsets from parent to child: they add up to 1.66, so the head sphere of radius 0.12 spans
    // 1.54 to 1.78 above the root.
    const float heights[] = {0.98f, 0.1f, 0.18f, 0.22f, 0.08f, 0.1f};
    const char* bones[] = {"Hips", "Spine", "Chest", "Neck", "Head", "HeadHit"};
    for (int i = 0; i < 6; ++i) {
        bone = &world.Create(bones[i], bone).transform();
        bone->SetLocalPosition(Vec3(0, heights[i], 0));
    }
    s->head = &bone->object();
    s->head->SetTag("Head");
    s->head->SetLayer(FieldOfView::kSoldierLayer);
    s->head->AddComponent<SphereCollider>().radius = 0.12f;
    s->back = &world.Create("EnemyBack", &root.transform());
    s->back->SetLayer(2);
    // Behind the soldier in his own frame: at z = 2 the marker is at z = 1.6 with yaw 0, but at
    // 2.4 with yaw 180.
    s->back->transform().SetLocalPosition(Vec3(0, 1, -0.4f));
    s->back->AddComponent<EnemyBack>();

    s->fov = &root.AddComponent<FieldOfView>();
    s->fov->bulletSpawnPoint = &world.Create("Muzzle", &root.transform()).transform();
    s->fov->bulletSpawnPoint->SetLocalPosition(Vec3(0, 1.4f, 0.6f));
    s->fov->EnemyHead = s->head;
    s->fov->viewRadius = 30;
    s->fov->viewAngle = 110;
    s->health = &root.AddComponent<EnemyHealth>();
    s->health->HealthBar = s->bar;
    root.AddComponent<AlertOtherEnemy>().viewRadius = 15;
    if (o.patrol) {
        // The path is not parented to the soldier, so its points stay put as he walks. They lie 4,
        // 8 and 12 units along world X, whatever his yaw.
        SceneObject& group = world.Create(name + " Path");
        group.transform().SetPosition(position);
        for (int i = 0; i < 3; ++i) {
            SceneObject& wp = world.Create("Point", &group.transform());
            wp.transform().SetPosition(position + Vec3(4.0f * (i + 1), 0, 0));
        }
        s->patrol = &root.AddComponent<PathFollow>();
        s->patrol->PathFolder = &group.transform();
        s->patrol->Movement = false;  // stands unless a test walks it
    }
    s->follower = &root.AddComponent<PathFindingFollower>();
    s->follower->SetEnabled(false);
    s->hits = &root.AddComponent<SoldierTarget>();
    s->root = &root;
    root.SetActive(true);
    // This steps the whole world, so soldiers and players made earlier advance a frame too.
    if (o.started) Steps(1);
    soldiers.push_back(std::move(s));
    // Soldiers are held by pointer, so this reference survives later additions to the vector.
    return *soldiers.back();
}

}  // namespace tf::test
