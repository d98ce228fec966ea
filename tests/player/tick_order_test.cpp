// The hub's start and its fixed step order, with recording siblings.
#include <string>

#include "combat/handle_shooting.h"
#include "combat/weapon_manager.h"
#include "player/character_audio_manager.h"
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player/player_movement.h"
#include "player_fixture.h"

namespace tf::test {
namespace {

using Calls = std::vector<std::string>;

// Stands in for a sibling component. Its overrides only write to the log and never call the
// sibling's own Init or Tick, so the log shows when the hub calls each one and nothing else of the
// sibling runs.
template <class Sibling>
class Recording : public Sibling {
public:
    Recording(Calls* calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void Init() override { calls_->push_back(name_ + ".Init"); }
    void Tick() override { calls_->push_back(name_ + ".Tick"); }

private:
    // Not owned: the log must outlive the component.
    Calls* calls_;
    std::string name_;
};

// Unlike the siblings, the hub's overrides log and then forward to StateManager, so the real step
// still runs. `calls` must be set before the first step, since the overrides use it unchecked.
class RecordingHub : public StateManager {
public:
    Calls* calls = nullptr;
    bool IsOnGround() override {
        calls->push_back("ground");
        return StateManager::IsOnGround();
    }
    void HandleStance() override {
        calls->push_back("stance");
        StateManager::HandleStance();
    }
    void HandleVault() override {
        calls->push_back("vault");
        StateManager::HandleVault();
    }
};

using TickOrderTest = PlayerTest;

TEST_F(TickOrderTest, SiblingsStartAndStepInTheHubsOrderAndAbsentOnesAreSkipped) {
    struct Case {
        const char* what;
        bool all;
        Calls init;
        Calls step;
    };
    const Calls fullStep = {"ground",    "stance",  "vault",      "audio.Tick", "weapon.Tick",
                            "anim.Tick", "ik.Tick", "shoot.Tick", "move.Tick"};
    const Case cases[] = {
        {"all six, added in reverse order",
         true,
         {"audio.Init", "weapon.Init", "anim.Init", "ik.Init", "shoot.Init", "move.Init"},
         fullStep},
        {"only animation and movement",
         false,
         {"anim.Init", "move.Init"},
         {"ground", "stance", "vault", "anim.Tick", "move.Tick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls calls;
        // Created inactive so that the log and all siblings are in place before the hub starts.
        auto& hub = Player<RecordingHub>(Vec3(0), false);
        hub.calls = &calls;
        SceneObject& root = hub.object();
        // Movement is added first although it is expected last, so an order that merely followed
        // the adding would fail in both cases.
        root.AddComponent<Recording<PlayerMovement>>(&calls, "move");
        if (c.all) root.AddComponent<Recording<HandleShooting>>(&calls, "shoot");
        if (c.all) root.AddComponent<Recording<IKHandler>>(&calls, "ik");
        root.AddComponent<Recording<HandleAnimations>>(&calls, "anim");
        if (c.all) root.AddComponent<Recording<WeaponManager>>(&calls, "weapon");
        if (c.all) root.AddComponent<Recording<CharacterAudioManager>>(&calls, "audio");
        root.SetActive(true);

        Steps(1);
        // The first step holds the start as well: in the second case two Init entries, then five
        // step entries, seven in all.
        Calls expected = c.init;
        expected.insert(expected.end(), c.step.begin(), c.step.end());
        EXPECT_EQ(calls, expected);
        // The second pass checks this again with a new hub, so a pointer left from the first
        // player would fail.
        EXPECT_EQ(StateManager::Instance.get(), &hub);

        calls.clear();
        Steps(2);
        expected = c.step;
        expected.insert(expected.end(), c.step.begin(), c.step.end());
        EXPECT_EQ(calls, expected);  // no second Init, one block per physics step

        // Hub and siblings point to this pass's `calls`, which ends with the loop body, so the
        // player is destroyed before that.
        world.scene().Destroy(root);
        Steps(1);
    }
}

TEST_F(TickOrderTest, StepDurationIsThePlayersScaledStep) {
    auto& hub = Player();
    Steps(1);
    EXPECT_FLOAT_EQ(hub.myDelta, 0.02f);
    // Halving the scale must halve the step: 0.02 × 0.5 = 0.01.
    hub.tm->myTimeScale = 0.5f;
    Steps(2);  // whichever of the two steps first, the second step sees the new scale
    EXPECT_FLOAT_EQ(hub.myDelta, 0.01f);
}

TEST_F(TickOrderTest, StartFindsTheModelAndLeavesThePathsInWorldSpace) {
    auto& hub = Player(Vec3(1, 0, 1), false);
    SceneObject& model = world.Create("Model", &hub.transform());
    BezierCurve& vault = Path("VaultPath", {{0, 0, 0}, {0, 0, 3}}, &hub.transform());
    // Set before activation, because the start is what detaches the path.
    hub.vaultCurve = &vault;  // no climb path: simply nothing to detach
    hub.object().SetActive(true);
    Steps(1);
    EXPECT_EQ(hub.model.get(), &model);
    EXPECT_EQ(vault.transform().parent(), nullptr);
    EXPECT_EQ(vault.transform().position(), Vec3(1, 0, 1));
    // A path still attached would be carried along by this move.
    hub.transform().SetPosition(Vec3(5, 0, 5));
    EXPECT_EQ(vault.transform().position(), Vec3(1, 0, 1));
}

}  // namespace
}  // namespace tf::test
