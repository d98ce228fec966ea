#pragma once
// The player's locomotion and cover movement, a sibling of StateManager on the player's root.
// The hub calls Init() at its start and Tick() every physics step (last of its six siblings).
//
// Outside cover it pushes the physics body with forces relative to the camera holder's view,
// turns the character toward its movement (toward the look point while aiming), switches the
// collider between a grippy material (idle on the ground) and a frictionless one (moving or in
// the air), and looks ahead for a cover to slide into or an obstacle to vault or climb. In
// cover it moves the character along the cover's path, turns it to the facing the path gives
// (content lays paths so that the player faces into the cover) and lets it leave by pulling
// back.
//
// Collaborators, all found on the player's root at Init: InputHandler (its camera holder
// camTrans gives the view directions; without it the world axes stand in), StateManager
// (without it every operation does nothing), PhysicsBody and the collider (without them no
// force, drag or friction is applied and nothing else changes).
#include <vector>

#include "platform/core/reflect_fwd.h"
#include "platform/physics/physics_types.h"

namespace tf {

class Collider;
class CoverPosition;
class InputHandler;
class PhysicsBody;
class StateManager;

class PlayerMovement : public Behaviour {
public:
    // The cover search: a ray from this far above the player's position along its forward.
    static constexpr float kSearchLift = 0.5f;
    static constexpr float kSearchLength = 2;
    // A cover hit nearer than this is entered; nearer than kVaultReach it can be vaulted.
    static constexpr float kEnterReach = 0.5f;
    static constexpr float kVaultReach = 1.5f;
    // Pulling back below this (vertical input) leaves the cover, unless aiming.
    static constexpr float kLeaveInput = -0.5f;
    // Body drag on the ground and in the air, 1/s.
    static constexpr float kGroundDrag = 4;
    static constexpr float kAirDrag = 0;
    // Seconds after leaving a cover until covers can be entered or vaulted again.
    static constexpr float kIgnoreClearDelay = 1;

    Ref<InputHandler> ih;        // found at Init; may be absent
    Ref<StateManager> states;    // found at Init
    Ref<PhysicsBody> rb;         // found at Init; may be absent
    Vec3 lookPosition{0};        // the hub's lookPosition of this step
    Vec3 storeDirection{0};      // last movement target point: position + movement vector
    float runSpeed = 3;          // force scale, × speedMultiplier
    float walkSpeed = 1.5f;      // walking or reloading
    float aimSpeed = 1;          // aiming
    float speedMultiplier = 10;  // turns the chosen speed into a force, newtons per unit
    float rotateSpeed = 2;       // turn rate while aiming and in cover, per second
    float turnSpeed = 5;         // turn rate toward the movement direction, per second
    float coverAcceleration = 0.5f;
    float coverMaxSpeed = 2;  // with coverAcceleration: 1 unit/s along a cover at full input
    float horizontal = 0;     // the hub's input of this step, -1 .. 1
    float vertical = 0;
    Vec3 lookDirection{0};      // lookPosition minus the player's position
    PhysicsMaterial zFriction;  // friction 0: moving or airborne; made at Init
    PhysicsMaterial mFriction;  // friction 1: standing on the ground; made at Init
    Ref<Collider> col;          // the player's collider, found at Init; may be absent
    std::vector<Ref<CoverPosition>> ignoreCover;  // covers the search skips

    // Virtual so that tests can observe the hub's call order.
    virtual void Init();
    virtual void Tick();

    void HandleNormalMovement();
    // Pushes the body by normalise(v + h) × speed() when on the ground. h and v are the
    // camera-relative input vectors with no vertical component.
    void HandleMovement(const Vec3& h, const Vec3& v, bool onGround);
    // Turns toward the look direction while aiming (outside cover), else toward h + v.
    // The last argument is not used.
    void HandleRotation(const Vec3& h, const Vec3& v, bool onGround);
    // The force magnitude of this step, newtons.
    float speed() const;
    void SearchForCover();
    void HandleCoverMovement();
    void HandleCoverRotation();
    void GetOutOfCover();
    // Waits one scaled second, then empties ignoreCover.
    Routine ClearIgnoreList();
    // Starts ClearIgnoreList(); the operation bound to the name "ClearIgnoreList".
    void StartClearIgnoreList();

    static void Describe(TypeInfo<PlayerMovement>& t);

private:
    bool OutsidePlayer(const RaycastHit& hit) const;
    // Whether `hit`, on `cover`'s collider, is on the side its path runs along. A cover without
    // a path counts as faced (entering it then refuses with a message).
    static bool FacesCoverPath(const CoverPosition& cover, const RaycastHit& hit);
    float StepDuration() const;
    // A world direction of the camera holder with its vertical part removed.
    Vec3 ViewDirection(const Vec3& local) const;
    void TurnToward(const Vec3& flatDirection, float rate);
};

}  // namespace tf
