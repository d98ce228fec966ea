/*
 * Turns the hub's aim, cover and reload flags into look and hand weights, and points the weapon
 * holders at a smoothed aim point. Init creates the aim helpers and routes the controller's IK
 * pass to this object. Each Tick applies a target lock first, then eases the weights and moves the
 * helpers. OnIKPass changes none of this state; it hands the latest results to the controller.
 */
#include "player/ik_handler.h"

#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "player/crosshair.h"
#include "player/handle_animations.h"
#include "player/state_manager.h"
#include "player/target_lock.h"

namespace tf {

void IKHandler::Describe(TypeInfo<IKHandler>& t) {
    t.Field("anim", &IKHandler::anim)
        .Field("states", &IKHandler::states)
        .Field("lookWeight", &IKHandler::lookWeight)
        .Field("bodyWeight", &IKHandler::bodyWeight)
        .Field("headWeight", &IKHandler::headWeight)
        .Field("clampWeight", &IKHandler::clampWeight)
        .Field("targetWeight", &IKHandler::targetWeight)
        .Field("weaponHolder", &IKHandler::weaponHolder)
        .Field("rightShoulder", &IKHandler::rightShoulder)
        .Field("enableTwoHandWield", &IKHandler::enableTwoHandWield)
        .Field("secondHandLookPosition", &IKHandler::secondHandLookPosition)
        .Field("secondaryWeaponHolder", &IKHandler::secondaryWeaponHolder)
        .Field("leftShoulder", &IKHandler::leftShoulder)
        .Field("overrideLookTarget", &IKHandler::overrideLookTarget)
        .Field("rightHandIkTarget", &IKHandler::rightHandIkTarget)
        .Field("rightElbowTarget", &IKHandler::rightElbowTarget)
        .Field("rightHandIKRotation", &IKHandler::rightHandIKRotation)
        .Field("rightHandIkWeight", &IKHandler::rightHandIkWeight)
        .Field("leftHandIkTarget", &IKHandler::leftHandIkTarget)
        .Field("leftElbowTarget", &IKHandler::leftElbowTarget)
        .Field("leftHandIKweight", &IKHandler::leftHandIKweight)
        .Field("aimHelper", &IKHandler::aimHelper)
        .Field("aimHelperRS", &IKHandler::aimHelperRS)
        .Field("aimHelperLS", &IKHandler::aimHelperLS)
        .Field("targetRHweight", &IKHandler::targetRHweight)
        .Field("targetLHweight", &IKHandler::targetLHweight)
        .Field("LHIK_dis_notAiming", &IKHandler::LHIK_dis_notAiming);
}

// The relay sits on another object and can outlast its handler, so the pass is forwarded only
// while the handler exists, is enabled and is not about to be destroyed.
void IKHandler::PassRelay::OnIKPass(int layer) {
    IKHandler* h = target.get();
    if (h && h->isActiveAndEnabled() && !h->destroyRequested()) h->OnIKPass(layer);
}

// Without a hub the step is 0, which leaves every eased value where it is.
float IKHandler::Delta() const { return states ? states->myDelta : 0.0f; }

void IKHandler::Init() {
    // World-space helpers, starting where the player looks by default (20 ahead) so the first
    // aim does not sweep in from the world's origin.
    const Vec3 ahead = transform().position() + transform().forward() * 20.0f;
    SceneObject& rs = scene().CreateObject("Right Shoulder Aim Helper");
    SceneObject& ls = scene().CreateObject("Left Shoulder Aim Helper");
    rs.transform().SetPosition(ahead);
    ls.transform().SetPosition(ahead);
    aimHelperRS = &rs.transform();
    aimHelperLS = &ls.transform();

    if (!anim) {
        // An authored controller wins, then the one HandleAnimations already holds, then the same
        // search that component uses. Whichever of the two initialises first, they end up with the
        // same controller unless content says otherwise.
        auto* handleAnim = object().GetComponent<HandleAnimations>();
        anim = handleAnim && handleAnim->anim ? handleAnim->anim.get()
                                              : HandleAnimations::FindPlayerController(object());
    }
    if (!states) states = object().GetComponent<StateManager>();

    AnimationController* a = anim.get();
    // A controller on another object, such as the character model, needs a relay there. Existing
    // relays are checked first, because a second one for this handler would run its pass twice.
    if (a && &a->object() != &object()) {
        bool relayed = false;
        for (auto* r : a->object().GetComponents<PassRelay>()) relayed |= r->target == this;
        if (!relayed) a->object().AddComponent<PassRelay>().target = this;
    }
}

void IKHandler::HandleTargetLock() {
    TargetLock* lock = TargetLock::Current.get();
    if (!lock || !lock->Locked() || !states) return;
    SceneObject* target = lock->LockedTarget();
    if (!target) return;
    const Vec3 p = target->transform().position();
    // Both hub positions are overwritten before the aim steps of this Tick, so the helpers and the
    // look target head for the enemy.
    states->lookPosition = p;
    states->lookHitPosition = p;

    SceneObject* cursor = lock->Marker();
    // Attaching is done only while the marker is pending. Completion is reported even when there
    // is no marker object. Once parented to the enemy, the marker moves with it.
    if (lock->MarkerPending()) {
        Crosshair::DisableCursorImage();
        if (cursor) {
            cursor->SetActive(true);
            cursor->transform().SetPosition(p);
            cursor->transform().SetParent(&target->transform());
        }
        lock->MarkerAttached();
    }
    // Repeated on every locked step, since the marker would otherwise turn with the enemy it is
    // parented to.
    if (cursor) cursor->transform().SetRotation(transform().rotation());
}

void IKHandler::Tick() {
    StateManager* s = states.get();
    if (!s) return;
    HandleTargetLock();

    // A melee weapon drops the look at once and skips the easing, so the hand weights change only
    // through the two overrides at the end.
    if (s->meleeWeapon) {
        lookWeight = 0;
    } else {
        handleShoulders();
        AimWeight();
        HandleRightHandIKWeight();
        HandleLeftHandIKWeight();
        HandleShoulderRotation();
    }

    // These come last so that they win over the easing above: a reload frees the left hand, and
    // not aiming frees the right.
    if (s->reloading) leftHandIKweight = 0;
    if (!s->aiming) rightHandIkWeight = 0;
}

// The first call only looks up the bone; the holder is moved from the second call on.
// HandleShoulderRotation calls this again, so both can happen within one Tick.
void IKHandler::handleShoulders() {
    if (!rightShoulder) {
        if (anim) rightShoulder = anim->GetBoneTransform(HumanBone::RightShoulder);
    } else if (weaponHolder) {
        weaponHolder->SetPosition(rightShoulder->position());
    }
}

void IKHandler::AimWeight() {
    const StateManager& s = *states;
    float target = 0;
    if (s.aiming && !s.reloading && aimHelperRS) {
        const Vec3 toAim = aimHelperRS->position() - transform().position();
        // The look counts only when the aim point lies in the front half: at 80 degrees off the
        // facing the target is 1, at 100 it is 0.
        if (AngleBetween(transform().forward(), toAim) < 90.0f) target = 1;
    }
    targetWeight = target;
    const float rate = s.aiming ? kAimRate : kReleaseRate;
    lookWeight = Lerp(lookWeight, target, rate * Delta());
}

void IKHandler::HandleRightHandIKWeight() {
    const StateManager& s = *states;
    float rate;
    if (s.inCover) {
        targetRHweight = s.aiming ? 1.0f : 0.0f;
        rate = s.aiming ? 2.0f : 10.0f;
    } else {
        // Out of cover the right hand follows the look.
        rightHandIkWeight = lookWeight;
        rate = 3;
    }
    if (s.reloading) {
        targetRHweight = 0;
        rate = 5;
    }
    // The rate times the step is the share of the gap closed. Aiming in cover with a 0.02 s step
    // gives 2 × 0.02 = 0.04, so a weight of 0 becomes 0.04, then 0.0784.
    rightHandIkWeight = Lerp(rightHandIkWeight, targetRHweight, rate * Delta());
}

void IKHandler::HandleLeftHandIKWeight() {
    const StateManager& s = *states;
    float rate;
    if (!s.inCover) {
        // With LHIK_dis_notAiming set, the left hand holds the weapon only while aiming; otherwise
        // it holds on all the time.
        targetLHweight = LHIK_dis_notAiming ? (s.aiming ? 1.0f : 0.0f) : 1.0f;
        rate = 10;
    } else if (LHIK_dis_notAiming) {
        if (s.aiming) {
            targetLHweight = 1;
        } else {
            targetLHweight = 0;
            // Zeroing the weight as well as its target releases the hand at once instead of easing
            // it off.
            leftHandIKweight = 0;
        }
        rate = 10;
    } else {
        targetLHweight = 1;
        rate = 6;
    }
    // Reloading, and going over an obstacle (the vault clip plants the left hand on its top,
    // the climb reaches both up to the ledge), the clip has the hand: no pull to the rifle.
    if (s.reloading || s.vaulting) {
        targetLHweight = 0;
        leftHandIKweight = 0;
    } else {
        // Above 1 at a 0.02 s step: the hand reaches its target within the step.
        leftHandIKweight =
            Lerp(leftHandIKweight, targetLHweight, (rate + kLeftHandBoost) * Delta());
    }
}

void IKHandler::HandleShoulderRotation() {
    const StateManager& s = *states;
    // The holder is put back at the shoulder before it is aimed, because LookAt depends on where
    // it stands.
    handleShoulders();
    const float t = (s.aiming ? kAimRate : kReleaseRate) * Delta();
    if (aimHelperRS) {
        // The helper trails the look position, so a sudden jump of that position becomes a sweep
        // of the weapon.
        aimHelperRS->SetPosition(Lerp(aimHelperRS->position(), s.lookPosition, t));
        if (weaponHolder) weaponHolder->LookAt(*aimHelperRS);
        // The parent is turned rather than the hand target, so the target swings with it and keeps
        // its own offset and grip rotation.
        if (rightHandIkTarget)
            if (Transform* p = rightHandIkTarget->parent()) p->LookAt(*aimHelperRS);
    }
    if (enableTwoHandWield) {
        secondHandLookPosition = s.lookPosition;
        if (aimHelperLS) {
            // The second hand has its own helper but eases by the same fraction as the first.
            aimHelperLS->SetPosition(Lerp(aimHelperLS->position(), secondHandLookPosition, t));
            if (secondaryWeaponHolder) secondaryWeaponHolder->LookAt(*aimHelperLS);
        }
    }
}

void IKHandler::OnIKPass(int /*layer*/) {
    AnimationController* a = anim.get();
    if (!a) return;
    a->SetLookAtWeight(lookWeight, bodyWeight, headWeight, headWeight, clampWeight);
    // An override target takes precedence over the hub's look position, including one set by a
    // target lock.
    if (overrideLookTarget)
        a->SetLookAtPosition(overrideLookTarget->position());
    else if (states)
        a->SetLookAtPosition(states->lookPosition);
    else
        a->SetLookAtWeight(0);  // nothing to look at

    struct Hand {
        AvatarGoal goal;
        AvatarHint hint;
        Transform* target;
        Transform* elbow;
        float weight;
    };
    const Hand hands[2] = {
        {AvatarGoal::LeftHand, AvatarHint::LeftElbow, leftHandIkTarget.get(), leftElbowTarget.get(),
         leftHandIKweight},
        {AvatarGoal::RightHand, AvatarHint::RightElbow, rightHandIkTarget.get(),
         rightElbowTarget.get(), rightHandIkWeight},
    };
    for (const Hand& h : hands) {
        // A weapon without a target for this hand gets no hand IK, whatever the weight says.
        const float w = h.target ? h.weight : 0.0f;
        a->SetIKPositionWeight(h.goal, w);
        a->SetIKRotationWeight(h.goal, w);
        if (h.target) {
            a->SetIKPosition(h.goal, h.target->position());
            a->SetIKRotation(h.goal, h.target->rotation());
        }
        // The elbow hint depends on its own transform alone, so it can carry weight even when the
        // hand has no target.
        a->SetIKHintPositionWeight(h.hint, h.elbow ? h.weight : 0.0f);
        if (h.elbow) a->SetIKHintPosition(h.hint, h.elbow->position());
    }
}

}  // namespace tf
