#include "player/state_manager.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "player/character_audio_manager.h"
#include "player/cover_position.h"
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player/player_movement.h"
#include "player/shooting.h"
#include "player/time_manager.h"
#include "player/weapon_inventory.h"

namespace tf {

void StateManager::Describe(TypeInfo<StateManager>& t) {
    t.Static("Instance", &StateManager::Instance);
    using S = StateManager;
    t.Field("aiming", &S::aiming)
        .Field("canRun", &S::canRun)
        .Field("dontRun", &S::dontRun)
        .Field("walk", &S::walk)
        .Field("reloading", &S::reloading)
        .Field("onGround", &S::onGround)
        .Field("shoot", &S::shoot)
        .Field("actualShooting", &S::actualShooting)
        .Field("crouching", &S::crouching)
        .Field("meleeWeapon", &S::meleeWeapon)
        .Field("stance", &S::stance)
        .Field("coverPercentage", &S::coverPercentage)
        .Field("coverPos", &S::coverPos)
        .Field("inCover", &S::inCover)
        .Field("coverDirection", &S::coverDirection)
        .Field("canAim", &S::canAim)
        .Field("crouchCover", &S::crouchCover)
        .Field("aimAtSides", &S::aimAtSides)
        .Field("horizontal", &S::horizontal)
        .Field("vertical", &S::vertical)
        .Field("lookPosition", &S::lookPosition)
        .Field("lookHitPosition", &S::lookHitPosition)
        .Field("layerMask", &S::layerMask)
        .Field("audioManager", &S::audioManager)
        .Field("handleShooting", &S::handleShooting)
        .Field("handleAnim", &S::handleAnim)
        .Field("weaponManager", &S::weaponManager)
        .Field("ikHandler", &S::ikHandler)
        .Field("cMovement", &S::cMovement)
        .Field("vaulting", &S::vaulting)
        .Field("climb", &S::climb)
        .Field("vaultCurve", &S::vaultCurve)
        .Field("climpCurve", &S::climpCurve)
        .Field("curvePos", &S::curvePos)
        .Field("initVault", &S::initVault)
        .Field("ignoreVault", &S::ignoreVault)
        .Field("percentage", &S::percentage)
        .Field("model", &S::model)
        .Field("weaponAnimType", &S::weaponAnimType)
        .Field("tm", &S::tm)
        .Field("myDelta", &S::myDelta)
        .Field("targetStance", &S::targetStance)
        .Operation("HandleStance", &S::HandleStance)
        .Operation("HandleVault", &S::HandleVault)
        .Operation("Vault", &S::Vault);
}

void StateManager::OnStart() {
    Instance = this;
    aiming = false;
    tm = TimeManager::instance;

    Transform* first = transform().GetChild(0);
    model = first ? &first->object() : nullptr;

    audioManager = GetComponent<CharacterAudioManager>();
    handleShooting = GetComponent<Shooting>();
    handleAnim = GetComponent<HandleAnimations>();
    weaponManager = GetComponent<WeaponInventory>();
    cMovement = GetComponent<PlayerMovement>();
    ikHandler = GetComponent<IKHandler>();

    if (audioManager) audioManager->Init();
    if (weaponManager) weaponManager->Init();
    if (handleAnim) handleAnim->Init();
    if (ikHandler) ikHandler->Init();
    if (handleShooting) handleShooting->Init();
    if (cMovement) cMovement->Init();

    // The paths are authored relative to the player; Vault() lays them out from where the
    // player stands, and they must not follow the player while it moves along them.
    if (vaultCurve) vaultCurve->transform().SetParent(nullptr, true);
    if (climpCurve) climpCurve->transform().SetParent(nullptr, true);
}

void StateManager::OnPhysicsStep() {
    // Without the time companion there is no player-local scale: the plain step stands in.
    myDelta = tm ? tm->myFixedDelta : Time::fixedDeltaTime();
    onGround = IsOnGround();
    HandleStance();
    HandleVault();
    if (audioManager) audioManager->Tick();
    if (weaponManager) weaponManager->Tick();
    if (handleAnim) handleAnim->Tick();
    if (ikHandler) ikHandler->Tick();
    if (handleShooting) handleShooting->Tick();
    if (cMovement) cMovement->Tick();
}

bool StateManager::IsOnGround() {
    // Queries report hits strictly nearer than their maximum distance; a floor exactly at the
    // ray's end (0.45 below the position) still counts as ground, so the end gets a hair of
    // slack, well below anything a step or a slope could make of it.
    constexpr float kEndSlack = 1e-3f;
    RaycastHit hit;
    Vec3 origin = transform().position() + Vec3(0, kGroundRayLift, 0);
    return Physics::Raycast(origin, -axis::kUp, kGroundRayLength + kEndSlack, layerMask, hit);
}

void StateManager::HandleStance() {
    targetStance = crouching ? 0.0f : 1.0f;
    stance = Lerp(stance, targetStance, kStanceRate * myDelta);
}

BezierCurve* StateManager::ActivePath() const {
    return climb ? climpCurve.get() : vaultCurve.get();
}

void StateManager::HandleVault() {
    if (!vaulting) return;
    BezierCurve* path = ActivePath();
    if (!path) {  // the path was destroyed under a running vault: end it where we stand
        vaulting = false;
        return;
    }
    AnimationController* anim = handleAnim ? handleAnim->anim.get() : nullptr;
    float curveSpeed = anim ? anim->GetFloat("CurveSpeed") : 0.0f;
    float speed = climb ? kClimbSpeedFactor * curveSpeed : kVaultSpeed;
    float length = path->length();
    // A path of length 0 has nowhere to go: finish at once on its only point.
    percentage = length > 0 ? percentage + myDelta * speed / length : 2.0f;
    if (percentage > 1) vaulting = false;
    transform().SetPosition(path->GetPointAt(percentage));
}

void StateManager::Vault(bool climbing) {
    if (vaulting) return;
    BezierCurve* path = climbing ? climpCurve.get() : vaultCurve.get();
    if (!path) {
        LogWarning({"player"}, object().Path(), ": no ", climbing ? "climb" : "vault",
                   " path; not starting");
        return;
    }
    climb = climbing;
    Transform& pt = path->transform();
    pt.SetRotation(transform().rotation());
    pt.SetPosition(transform().position());
    if (AnimationController* anim = handleAnim ? handleAnim->anim.get() : nullptr)
        anim->CrossFadeInFixedTime(climb ? "Climb" : "Vault",
                                   climb ? kClimbFadeSeconds : kVaultFadeSeconds);
    path->SetClosed(false);
    percentage = 0;
    vaulting = true;
}

void StateManager::GetInCover(CoverPosition* cover) {
    if (!cover || vaulting) return;
    BezierCurve* path = cover->curvePath.get();
    if (!path || !(cover->length > 0)) {
        // Dividing by a missing or zero length would put the player at NaN.
        LogWarning({"player"}, cover->object().Path(),
                   ": cover without a path of positive length; not entering");
        return;
    }
    Vec3 first = path->GetPointAt(0);
    // A chord estimate, not a projection onto the path; deliberately not clamped.
    coverPercentage = glm::distance(transform().position(), first) / cover->length;
    Vec3 target = path->GetPointAt(coverPercentage);
    StartRoutine(LerpToCoverPositionPercentage(target));
    coverPos = cover;
    // A cover taken from another keeps the mode from before the first.
    if (!inCover) walkOutsideCover = walk;
    inCover = true;
    walk = true;
}

void StateManager::LeaveCover() {
    coverPos.reset();
    if (inCover) walk = walkOutsideCover;
    inCover = false;
}

Routine StateManager::LerpToCoverPositionPercentage(Vec3 targetPos) {
    Vec3 start = transform().position();
    Vec3 goal(targetPos.x, start.y, targetPos.z);
    float t = 0;
    do {
        t += kCoverSlideRate * myDelta;
        transform().SetPosition(Lerp(start, goal, t));
        co_await NextFrame();
    } while (t < 1);
}

}  // namespace tf
