#pragma once
// A headless world with physics and a few soldiers built in code, laid out like the soldier
// template: the root (layer 9, tag "Enemy") with its trigger capsule, perception, health,
// death alert, patrol, follower and target; child 0 a blocking capsule, child 1 the floating
// bar, child 2 a skeleton whose head volume sits seven levels below the root, child 3 the back
// marker. The player stands on layer 8 with a health bar. A recorder stands in for the
// missions' outcome handler.
#include <gtest/gtest.h>

#include "combat/player_health.h"
#include "core/difficulty.h"
#include "core/mission_outcome.h"
#include "core/preference_keys.h"
#include "enemies/alert_other_enemy.h"
#include "enemies/enemy_health.h"
#include "enemies/field_of_view.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/soldier_target.h"
#include "platform/ui/ui_image.h"
#include "testkit/test_world.h"

namespace tf::test {

struct EnemyTypes {
    EnemyTypes();
};

// Counts what reaches the mission's entry points while installed.
struct OutcomeRecorder {
    static inline int kills = 0, failures = 0;
    MissionOutcome::Handlers previous;
    OutcomeRecorder();
    ~OutcomeRecorder();
};

struct Soldier {
    SceneObject* root = nullptr;
    FieldOfView* fov = nullptr;
    EnemyHealth* health = nullptr;
    Ref<UiImage> bar;  // a killed soldier's bar goes with its identity
    PathFollow* patrol = nullptr;
    PathFindingFollower* follower = nullptr;
    SoldierTarget* hits = nullptr;
    SceneObject* head = nullptr;
    SceneObject* back = nullptr;
    class ClipPlayer* clips = nullptr;
};

class SoldierTest : public ::testing::Test {
protected:
    SoldierTest();
    ~SoldierTest() override;

    struct Options {
        bool patrol = true;   // a PathFollow with a way-point group (else none)
        bool started = true;  // step one frame so every component has started
        float yaw = 0;        // facing, degrees (0: +Z)
    };
    Soldier& MakeSoldier(const Vec3& position, Options o);
    Soldier& MakeSoldier(const Vec3& position) { return MakeSoldier(position, Options{}); }
    // The player's root at `position` (its model child 1.5 above the feet).
    SceneObject& MakePlayer(const Vec3& position);
    SceneObject& Wall(const Vec3& center, const Vec3& size, int layer);
    // A difficulty table whose row `level` has these values; "DifficultyLevel" = level.
    GameStates& DifficultyRow(int level);

    void Steps(int n) { world.Frames(n, 0.02f); }
    void Seconds(float s) { world.Seconds(s, 0.02f); }

    EnemyTypes types_;
    TestWorld world;
    OutcomeRecorder outcome;
    SceneObject* player = nullptr;
    PlayerHealth* playerHealth = nullptr;
    UiImage* playerBar = nullptr;
    std::vector<std::unique_ptr<Soldier>> soldiers;
    std::vector<GameStates> rows_;
};

}  // namespace tf::test
