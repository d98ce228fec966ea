#pragma once
// A soldier's movement once it knows about the player: a navigation agent that plans a path to
// its target and steers along it, moved through the crowd's local avoidance (or a character
// mover), with the run clip blended in by speed and the idle clip at the end of a path.
// FieldOfView switches it on and off and sets its target; the kill code tells it to stop
// (RunUpdate false), and it removes itself on its next update. It also removes itself once the
// player is dead (on layer 0).
//
// The crowd agent is switched on and off with the follower: while the soldier patrols the crowd
// must not hold it where it stood.
#include "platform/core/reflect.h"
#include "platform/nav/nav_agent.h"

namespace tf {

class ClipPlayer;
class NavCrowdController;

class PathFindingFollower : public NavAgent {
public:
    static constexpr const char* kRunClip = "sprint_forward_inPlace";
    static constexpr int kRunClipLayer = 10;

    bool NotFollow = false;  // never leaves its post: never moved, no chase check
    bool RunUpdate = true;   // false: stop and remove the follower at the next update
    float sleepVelocity = 0.4f;
    float animationSpeed = 0.2f;  // run clip speed per unit of forward speed
    Ref<SceneObject> endOfPathEffect;
    Ref<ClipPlayer> anim;
    bool OnlyOnceAnim = true;
    Vec3 lastTarget{0};

    PathFindingFollower();

    // The velocity of the last update (units/s, horizontal).
    const Vec3& velocity() const { return velocity_; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnTargetReached() override;

    static void Describe(TypeInfo<PathFindingFollower>& t);

    // Moves `owner` at `desired` through its crowd agent (when given), else its character
    // mover; the velocity used. `warned` keeps the missing-controller warning to once.
    static Vec3 MoveOwner(Behaviour& owner, NavCrowdController* crowd, const Vec3& desired,
                          bool& warned);
    // The agent settings soldiers move with (repath rate, speed, turning, slow-down and
    // way-point distances), shared with the player-following variant.
    static void UseSoldierAgentSettings(NavAgent& agent);
    // The agent's steering toward its target, turned toward and flattened; below
    // `sleepVelocity` it is none.
    static Vec3 Steer(NavAgent& agent, float sleepVelocity);
    // Spawns the end-of-path effect unless it was spawned within 1 unit of here.
    static void SpawnEndEffect(Behaviour& owner, const Ref<SceneObject>& effect, Vec3& lastTarget);

private:
    static constexpr float kOffMeshTolerance = 1.5f;
    void SwitchCrowd(bool on);
    NavCrowdController* crowd();
    void ReportOffMesh();
    Vec3 velocity_{0};
    bool warned_ = false;
    bool offMeshSaid_ = false;
    bool running_ = false;           // the run clip is blended in
    Ref<NavCrowdController> crowd_;  // found once; absent without one
};

}  // namespace tf
