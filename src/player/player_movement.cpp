#include "player/player_movement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "player/cover_position.h"
#include "player/input_handler.h"
#include "player/state_manager.h"

namespace tf {

namespace {

// The unit vector along v, or zero for a vector too short to have a direction (no input).
Vec3 SafeNormalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

bool HasDirection(const Vec3& v) { return glm::length(v) > 1e-6f; }

}  // namespace

void PlayerMovement::Describe(TypeInfo<PlayerMovement>& t) {
    using M = PlayerMovement;
    t.Field("ih", &M::ih)
        .Field("states", &M::states)
        .Field("rb", &M::rb)
        .Field("lookPosition", &M::lookPosition)
        .Field("storeDirection", &M::storeDirection)
        .Field("runSpeed", &M::runSpeed)
        .Field("walkSpeed", &M::walkSpeed)
        .Field("aimSpeed", &M::aimSpeed)
        .Field("speedMultiplier", &M::speedMultiplier)
        .Field("rotateSpeed", &M::rotateSpeed)
        .Field("turnSpeed", &M::turnSpeed)
        .Field("coverAcceleration", &M::coverAcceleration)
        .Field("coverMaxSpeed", &M::coverMaxSpeed)
        .Field("horizontal", &M::horizontal)
        .Field("vertical", &M::vertical)
        .Field("lookDirection", &M::lookDirection)
        .Field("zFriction", &M::zFriction)
        .Field("mFriction", &M::mFriction)
        .Field("col", &M::col)
        .Field("ignoreCover", &M::ignoreCover)
        .Operation("ClearIgnoreList", &M::StartClearIgnoreList);
}

void PlayerMovement::Init() {
    ih = GetComponent<InputHandler>();
    rb = GetComponent<PhysicsBody>();
    states = GetComponent<StateManager>();
    col = GetComponent<Collider>();

    zFriction = PhysicsMaterial{};
    zFriction.staticFriction = zFriction.dynamicFriction = 0;
    mFriction = PhysicsMaterial{};
    mFriction.staticFriction = mFriction.dynamicFriction = 1;

    if (!states)
        LogWarning({"player"}, object().Path(),
                   ": PlayerMovement: no StateManager on this object; idle");
}

bool PlayerMovement::OutsidePlayer(const RaycastHit& hit) const {
    return hit.transform() && !hit.transform()->IsChildOf(transform());
}

bool PlayerMovement::FacesCoverPath(const CoverPosition& cover, const RaycastHit& hit) {
    const BezierCurve* path = cover.curvePath.get();
    if (!path) return true;
    // The path point nearest the hit, from a few samples: a cover path is short and smooth.
    constexpr int kSamples = 8;
    Vec3 nearest = path->GetPointAt(0);
    for (int i = 1; i <= kSamples; ++i) {
        const Vec3 p = path->GetPointAt(static_cast<float>(i) / kSamples);
        if (glm::distance(p, hit.point) < glm::distance(nearest, hit.point)) nearest = p;
    }
    return glm::dot(hit.normal, nearest - hit.point) > 0;
}

float PlayerMovement::StepDuration() const {
    return states ? states->myDelta : Time::fixedDeltaTime();
}

void PlayerMovement::Tick() {
    if (!states) return;
    lookPosition = states->lookPosition;
    lookDirection = lookPosition - transform().position();
    horizontal = states->horizontal;
    vertical = states->vertical;

    if (states->inCover || states->vaulting) {
        if (!states->aiming && !states->vaulting) HandleCoverMovement();
        GetOutOfCover();
    } else {
        HandleNormalMovement();
        if (horizontal != 0 || vertical != 0) SearchForCover();
    }

    // Through the obstacle while the hub carries the player along the vault or climb path.
    if (col) col->isTrigger = states->vaulting;
}

Vec3 PlayerMovement::ViewDirection(const Vec3& local) const {
    Transform* cam = ih ? ih->camTrans.get() : nullptr;
    return Flat(cam ? cam->rotation() * local : local);
}

void PlayerMovement::HandleNormalMovement() {
    if (!states) return;
    const bool onGround = states->onGround;
    const bool idle = horizontal == 0 && vertical == 0;
    // Stand firm on a slope when idle; slide freely when moving or airborne.
    if (col) col->material = idle && onGround && !states->vaulting ? mFriction : zFriction;

    const Vec3 v = ViewDirection(axis::kForward) * vertical;
    const Vec3 h = ViewDirection(axis::kRight) * horizontal;

    HandleMovement(h, v, onGround);
    HandleRotation(h, v, false);

    if (!rb) return;
    if (onGround) {
        rb->drag = kGroundDrag;
        // The second push of this step: a grounded step applies twice speed().
        rb->AddForce(SafeNormalize(v + h) * speed());
    } else {
        rb->drag = kAirDrag;
    }
}

void PlayerMovement::HandleMovement(const Vec3& h, const Vec3& v, bool onGround) {
    if (!onGround || !rb) return;
    rb->AddForce(SafeNormalize(v + h) * speed());
}

float PlayerMovement::speed() const {
    float s = runSpeed;
    if (states && states->aiming)
        s = aimSpeed;
    else if (states && (states->walk || states->reloading))
        s = walkSpeed;
    return s * speedMultiplier;
}

void PlayerMovement::TurnToward(const Vec3& flatDirection, float rate) {
    // A zero direction has no rotation to look along; turning to the identity would snap the
    // character to face world forward.
    if (!HasDirection(flatDirection)) return;
    Transform& tr = transform();
    tr.SetRotation(Slerp(tr.rotation(), LookRotation(flatDirection), rate * StepDuration()));
}

void PlayerMovement::HandleRotation(const Vec3& h, const Vec3& v, bool /*onGround*/) {
    if (!states) return;
    if (states->aiming && !states->inCover) {
        lookDirection.y = 0;
        TurnToward(lookDirection, rotateSpeed);
        return;
    }
    if (states->inCover) return;

    const Vec3 position = transform().position();
    storeDirection = position + h + v;
    const Vec3 d = storeDirection - position;
    if (horizontal == 0 && vertical == 0) return;

    const Vec3 flat = Flat(d);
    if (!HasDirection(flat)) return;
    if (AngleBetween(transform().forward(), flat) == 0 ||
        AngleBetween(transform().rotation(), LookRotation(flat)) == 0)
        return;
    TurnToward(flat, turnSpeed);
}

void PlayerMovement::SearchForCover() {
    if (!states) return;
    const Vec3 origin = transform().position() + Vec3(0, kSearchLift, 0);
    const Vec3 forward = transform().forward();
    const LayerMask layers = Physics::DefaultRaycastLayers();
    RaycastHit hit;
    if (!Physics::Raycast(origin, forward, kSearchLength, layers, hit)) return;
    if (!OutsidePlayer(hit)) {
        // The player's own colliders (anything it carries, a hit box on the model) are on a
        // default ray-cast layer around the ray's origin; the nearest hit outside the player's
        // hierarchy is the one ahead.
        bool found = false;
        for (const RaycastHit& h : Physics::RaycastAll(origin, forward, kSearchLength, layers,
                                                       Physics::QueriesHitTriggers())) {
            if (!OutsidePlayer(h)) continue;
            hit = h;
            found = true;
            break;
        }
        if (!found) return;
    }

    const float dist = glm::distance(origin, hit.point);
    CoverPosition* cover = hit.object() ? hit.object()->GetComponent<CoverPosition>() : nullptr;
    if (!(dist < kVaultReach) || !cover) return;
    if (std::find(ignoreCover.begin(), ignoreCover.end(), cover) != ignoreCover.end()) return;

    // From behind, a cover is a wall: sliding to its path would carry the player through it.
    // Going over it with the jump key stays possible from either side.
    if (dist < kEnterReach && !states->vaulting && FacesCoverPath(*cover, hit)) {
        states->GetInCover(cover);
        ignoreCover.push_back(cover);
        return;
    }
    if (Input::GetButton("Jump") && !states->vaulting)
        states->Vault(cover->coverType == CoverType::full);
}

void PlayerMovement::HandleCoverMovement() {
    if (!states) return;
    CoverPosition* cover = states->coverPos.get();
    BezierCurve* path = cover ? cover->curvePath.get() : nullptr;
    // The hub never enters a cover without a path of positive length; one destroyed under the
    // player leaves nothing to move along.
    if (!path || !(cover->length > 0)) return;

    if (horizontal != 0) states->coverDirection = horizontal < 0 ? -1 : 1;
    // Positive input moves toward fraction 0.
    states->coverPercentage -=
        horizontal * coverAcceleration * coverMaxSpeed * StepDuration() / cover->length;
    states->coverPercentage = std::clamp(states->coverPercentage, 0.0f, 1.0f);

    const Vec3 p = path->GetPointAt(states->coverPercentage);
    HandleCoverRotation();
    const Vec3 position = transform().position();
    transform().SetPosition(Vec3(p.x, position.y, p.z));
}

void PlayerMovement::HandleCoverRotation() {
    if (!states) return;
    CoverPosition* cover = states->coverPos.get();
    BezierCurve* path = cover ? cover->curvePath.get() : nullptr;
    if (!path) return;
    const float t = states->coverPercentage;
    const Vec3 a = path->GetPointAt(t);
    const Vec3 b = path->GetPointAt(t + 0.1f > 0.99f ? 1.0f : t + 0.1f);
    // For a path at a constant height y above 0 this is y × (t.z, -t.x) with t = b - a: the
    // right-hand side of the path seen walking from its start toward its end.
    const Vec3 c = glm::cross(a, b);
    TurnToward(Flat(c), rotateSpeed);
}

void PlayerMovement::GetOutOfCover() {
    if (!states || !(vertical < kLeaveInput) || states->aiming) return;
    states->LeaveCover();
    StartRoutine(ClearIgnoreList());
}

void PlayerMovement::StartClearIgnoreList() { StartRoutine(ClearIgnoreList()); }

Routine PlayerMovement::ClearIgnoreList() {
    co_await WaitSeconds(kIgnoreClearDelay);
    ignoreCover.clear();
}

}  // namespace tf
