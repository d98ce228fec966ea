#include "combat/stealth_kill.h"

#include "combat/combat_target.h"
#include "combat/enemy_back.h"
#include "combat/handle_shooting.h"
#include "combat/stealth_victim.h"
#include "core/preference_keys.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/particle_system.h"
#include "player/button_controller.h"
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player/input_handler.h"
#include "player/platform_controller.h"

namespace tf {
namespace {
constexpr int kStrangleKind = 1;
constexpr int kSilencedMission = 9;

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->SetActive(on);
}

// The touch controls the takedown's button hid come back at its end, on a touch screen only:
// with keyboard and mouse they were never shown, and a takedown put them on the screen.
void ShowTouchControlsAgain(const std::vector<Ref<SceneObject>>& controls) {
    if (PlatformController::MobileRef) ShowAll(controls, true);
}

SceneObject* RootOf(SceneObject& marker) {
    Transform* p = marker.transform().parent();
    return p ? &p->object() : nullptr;
}
}  // namespace

void StealthKill::OnStart() {
    Instance = this;
    Current = this;
    if (Transform* p = playerRoot()) inputHandler = p->object().GetComponent<InputHandler>();
}

Transform* StealthKill::playerRoot() const {
    Transform* p = transform().parent();
    return p ? p : &transform();
}

StealthVictim* StealthKill::VictimOf(SceneObject* marker) {
    if (!marker) return nullptr;
    SceneObject* root = RootOf(*marker);
    return root ? root->GetComponent<StealthVictim>() : nullptr;
}

bool StealthKill::stabbing() const {
    const ButtonController* b = ButtonController::Instance.get();
    return !b || b->RandomNumberFor_Stealth != kStrangleKind;
}

int StealthKill::Find(const SceneObject& marker) const {
    for (std::size_t i = 0; i < EnemyStealthTarget.size(); ++i)
        if (EnemyStealthTarget[i].get() == &marker) return static_cast<int>(i);
    return -1;
}

void StealthKill::Remove(int index) {
    EnemyStealthTarget.erase(EnemyStealthTarget.begin() + index);
}

void StealthKill::ShowButton(bool on) {
    if (ButtonController* b = ButtonController::Instance.get(); b && b->StealthKillObj)
        b->StealthKillObj->SetActive(on);
}

void StealthKill::PlayPlayerState(const char* state) {
    Transform* root = playerRoot();
    auto* anims = root->object().GetComponent<HandleAnimations>();
    AnimationController* a = anims ? anims->anim.get() : nullptr;
    if (!a) a = root->object().GetComponentInChildren<AnimationController>();
    if (a) a->Play(state);
}

void StealthKill::ShowWeapon(bool on) {
    // The weapon in hand hangs under the IK's weapon holder.
    if (auto* ik = playerRoot()->object().GetComponent<IKHandler>(); ik && ik->weaponHolder)
        ik->weaponHolder->object().SetActive(on);
}

void StealthKill::OnTriggerEnter(Collider& other) { MarkerEntered(other.object()); }

void StealthKill::OnTriggerExit(Collider& other) { MarkerLeft(other.object()); }

void StealthKill::MarkerEntered(SceneObject& o) {
    if (o.destroyRequested()) return;  // a marker on its way out (a killed soldier's)
    auto* back = o.GetComponent<EnemyBack>();
    if (!back || !back->EnemyCanStealth || Find(o) >= 0) return;
    EnemyStealthTarget.emplace_back(&o);
}

void StealthKill::MarkerLeft(SceneObject& o) {
    auto* back = o.GetComponent<EnemyBack>();
    const int i = Find(o);
    if (!back || i < 0 || !back->EnemyCanStealth) return;
    if (EnemyPosition.get() == &o) {
        EnemyPosition.reset();
        ShowButton(false);
    }
    Remove(i);
    ActiveStealthButton = true;
}

void StealthKill::CollectInRadius() {
    if (!(collectRadius > 0)) return;
    const Vec3 here = transform().position();
    // Leaving first: a marker whose soldier is now beyond the radius.
    for (int i = static_cast<int>(EnemyStealthTarget.size()) - 1; i >= 0; --i) {
        SceneObject* m = EnemyStealthTarget[static_cast<std::size_t>(i)].get();
        if (!m) {
            Remove(i);
            continue;
        }
        const SceneObject* root = RootOf(*m);
        const Vec3 at = root ? root->transform().position() : m->transform().position();
        if (glm::distance(at, here) > collectRadius) MarkerLeft(*m);
    }
    CombatTargets::ForEachWithin(here, collectRadius, [&](CombatTarget& t, float) {
        if (SceneObject* root = t.CombatRoot())
            if (Transform* marker = root->transform().Find(EnemyBack::kName))
                MarkerEntered(marker->object());
    });
}

void StealthKill::OnFrame() {
    CollectInRadius();
    Transform& root = *playerRoot();
    // 1. Selection.
    for (const Ref<SceneObject>& m : EnemyStealthTarget) {
        if (!m) continue;
        SceneObject* victim = RootOf(*m);
        if (!victim) continue;
        direction = victim->transform().position() - transform().position();
        // Level: the soldier's root is at its feet, this volume at the player's chest.
        const Vec3 flat(direction.x, 0, direction.z);
        if (glm::dot(flat, flat) < 1e-8f) continue;
        if (AngleBetween(root.forward(), glm::normalize(flat)) < PlayerSight && !EnemyPosition &&
            !Stealthkill) {
            EnemyPosition = m;
            RunUpdate = true;
        }
    }
    // 2. A victim that went (killed by something else, out of reach) ends a takedown under
    // way as an abort does: nothing else would, and the player would stay held.
    SceneObject* marker = EnemyPosition.get();
    if (Stealthkill && !marker) DeactiveStealth();
    if (!RunUpdate || !marker) return;
    // 3. Behind the soldier.
    const Vec3 fromMarker = transform().position() - marker->transform().position();
    if (glm::dot(marker->transform().forward(), fromMarker) < 0) {
        if (ActiveStealthButton) {
            ShowButton(true);
            ActiveStealthButton = false;
        }
        // The key does what a tap does; the button goes with it, as the tap's handler hides it.
        if (Input::GetKey("Space") && !Stealthkill && PlayerToEnemyRaycast()) ShowButton(false);
    }
    // 4.
    if (!Stealthkill) return;
    // 5. Walk up, then strike.
    Vec3 to = marker->transform().position() - transform().position();
    const float d = glm::length(to);
    to.y = 0;
    InputHandler* input = inputHandler.get();
    if (d > kArriveDistance) {
        BeforeStealth = true;
        if (input) WalkToward(*input, to);
        if (glm::dot(to, to) > 1e-8f) transform().SetRotation(LookRotation(to));
        if (d < kStrangleStateDistance) PlayPlayerState("Strangle");
    } else {
        // On arrival, also when the takedown began within reach and needed no walk-up.
        if (!struck_) PlayerAnimationEffect();
        BeforeStealth = false;
        InputHandling = true;
        if (input) input->vertical = 0;
        if (glm::dot(to, to) > 1e-8f) transform().SetRotation(LookRotation(to));
        if (!IsScheduled("StealthFunc")) Schedule("StealthFunc", kFinishSeconds);
    }
}

void StealthKill::WalkToward(InputHandler& input, const Vec3& flatToMarker) const {
    // On a touch screen the camera rig turns to the marker (CameraRotateFunc), so forward leads
    // to the victim. With the mouse nothing turns the view: forward would lead past a victim
    // standing off the view's line and pin the player against his body for good, so the
    // walk-up goes toward him in the view's frame.
    const Transform* view = input.camTrans.get();
    const Vec3 f = view ? Vec3(view->forward().x, 0, view->forward().z) : Vec3(0);
    if (PlatformController::MobileRef || glm::dot(f, f) < 1e-8f ||
        glm::dot(flatToMarker, flatToMarker) < 1e-8f) {
        input.vertical = 1;
        return;
    }
    const Vec3 ahead = glm::normalize(f);
    const Vec3 right(ahead.z, 0, -ahead.x);
    const Vec3 to = glm::normalize(flatToMarker);
    input.vertical = glm::dot(to, ahead);
    input.horizontal = glm::dot(to, right);
}

bool StealthKill::PlayerToEnemyRaycast() {
    // Under way: a second start would strike the victim again and leave a stale end pending.
    if (Stealthkill) return true;
    SceneObject* marker = EnemyPosition.get();
    SceneObject* victim = marker ? RootOf(*marker) : nullptr;
    // Without a chosen victim nothing would ever walk up to him, strike or end the takedown;
    // one already struck down (his end still to come) cannot be taken down again.
    const auto* back = marker ? marker->GetComponent<EnemyBack>() : nullptr;
    if (!victim || !back || !back->EnemyCanStealth) return false;
    // Roots stand on their feet: the ray leaves from the player's chest and runs level toward
    // the victim (not toward whichever marker the selection looked at last), so it meets the
    // soldier's body rather than grazing the ground.
    const Vec3 from = playerRoot()->position() + Vec3(0, kChestHeight, 0);
    Vec3 toward = victim->transform().position() - playerRoot()->position();
    toward.y = 0;
    if (glm::dot(toward, toward) < 1e-8f) return false;
    RaycastHit hit;
    SceneObject* struck = Physics::Raycast(from, toward, hit) ? hit.object() : nullptr;
    const int layer = struck ? struck->layer() : -1;
    // Held Space casts every frame: the layer is logged when it changes, not every frame.
    if (layer != lastRayLayer_) Log(layer);
    lastRayLayer_ = layer;
    // His body is more than his root's capsule: his side volume (layer 11) reaches out past
    // it at his flanks, so a ray from well off his back line meets that first; his blocker and
    // head are on 17. Whatever of him it meets, nothing stands between.
    const bool onVictim = struck && struck->transform().IsChildOf(victim->transform());
    if (layer != kSoldierLayer && layer != kAcceptedLayer && !onVictim) return false;
    // An aborted takedown's end may still be pending: it must not cut this one short.
    Cancel("StealthFunc");
    Stealthkill = true;
    CameraRot = true;
    struck_ = false;
    blowLanded_ = false;
    return true;
}

void StealthKill::TapStartedNothing() {
    ShowTouchControlsAgain(DisableButtonsDuringStealthKill);
    PutToolsAway();
    ActiveStealthButton = true;
}

void StealthKill::PlayerAnimationEffect() {
    struck_ = true;
    EnemyAddress = EnemyPosition;
    ShowWeapon(false);
    if (!stabbing()) {
        PlayPlayerState("Strangle");
        Schedule("EnemyAnimation", kStrangleBlow);
    } else {
        PlayPlayerState("stabbing");
        Schedule("EnemyStabedAnimation", kStabBlow);
        if (EnableKnife) EnableKnife->SetActive(true);
    }
    if (StealthVictim* v = VictimOf(EnemyPosition.get())) v->HoldForTakedown();
}

void StealthKill::StrikeVictim(bool stab) {
    SceneObject* marker = EnemyPosition.get();
    if (!marker) return;
    SceneObject* root = RootOf(*marker);
    if (root) root->SetLayer(kDeadBodyLayer);
    if (stab)
        for (auto& p : BloodParticle)
            if (p) p->Emit(1);
    if (root && Read(pref::kLevelSelected) == kSilencedMission) {
        Log("SILENCER");
        if (auto* cap = root->GetComponent<CapsuleCollider>()) {
            cap->SetEnabled(true);
            cap->isTrigger = false;
        }
    }
    if (auto* back = marker->GetComponent<EnemyBack>()) {
        Schedule("DisableEnemyGun", kGunDrop);
        back->EnemyCanStealth = false;
    }
    if (StealthVictim* v = VictimOf(marker)) v->TakedownStruck(stab);
    blowLanded_ = true;
    RunUpdate = false;
    Schedule("ActiveWeapon", stab ? kStabEnd : kStrangleEnd);
}

void StealthKill::DisableEnemyGun() {
    SceneObject* marker = EnemyPosition ? EnemyPosition.get() : EnemyAddress.get();
    auto* back = marker ? marker->GetComponent<EnemyBack>() : nullptr;
    if (!back || !back->Gun) return;
    SceneObject& gun = *back->Gun;
    gun.transform().SetParent(nullptr);
    // A dead body's layer: it falls to the ground without knocking into the bodies around it.
    gun.SetLayer(kDeadBodyLayer);
    gun.AddComponent<PhysicsBody>().mass = kGunMass;
    // A box around the rifle's length (the gun models lie along their +Z from the stock).
    auto& box = gun.AddComponent<BoxCollider>();
    box.center = Vec3(0, 0, 0.4f);
    box.size = Vec3(0.08f, 0.2f, 0.85f);
    scene().Destroy(gun, kGunLifetime);
}

void StealthKill::ActiveWeapon() {
    ActiveStealthButton = true;
    CameraRot = false;
    if (SceneObject* marker = EnemyPosition.get()) {
        // The kill goes through the shooting component's kill operation when the player has
        // one, straight to the victim otherwise.
        SceneObject* root = RootOf(*marker);
        if (HandleShooting* shooting = HandleShooting::Instance.get(); shooting && root)
            shooting->StealthKillFunc(*root);
        else if (StealthVictim* v = VictimOf(marker))
            v->StealthKillFunc();
        ShowTouchControlsAgain(DisableButtonsDuringStealthKill);
        auto* back = marker->GetComponent<EnemyBack>();
        if (const int i = Find(*marker); i >= 0 && back && !back->EnemyCanStealth) {
            scene().Destroy(*back);
            Remove(i);
            EnemyFieldOfViewDisable();
            scene().Destroy(*marker);
        }
        InputHandling = false;
        ShowButton(false);
    }
    ShowWeapon(true);
}

void StealthKill::EnemyFieldOfViewDisable() {
    // An abort's clean-up that comes while a later takedown runs belongs to the aborted one: it
    // put away the knife in the later one's hand and blinded its victim. It takes only the
    // perception of the last victim reached, when that is not the one now chosen.
    if (Stealthkill) {
        if (EnemyAddress.get() != EnemyPosition.get())
            if (StealthVictim* v = VictimOf(EnemyAddress.get())) v->DisablePerception();
        return;
    }
    StealthVictim* v = VictimOf(EnemyPosition.get());
    if (!v) v = VictimOf(EnemyAddress.get());
    if (v) v->DisablePerception();
    PutToolsAway();
}

void StealthKill::DeactiveStealth() {
    Log("NOS");
    ActiveStealthButton = true;
    Cancel("PlayerAnimation");
    Cancel("EnemyAnimation");
    Cancel("EnemyStabedAnimation");
    PlayPlayerState("Locomotion Rifle");
    ShowTouchControlsAgain(DisableButtonsDuringStealthKill);
    Schedule("EnemyFieldOfViewDisable", kAbortCleanup);
    ShowButton(false);
    ShowWeapon(true);
    CameraRot = false;
    Stealthkill = false;
    RunUpdate = false;
    // Too late once the blow has landed: the victim is down, and the pending ActiveWeapon must
    // still count him and take his marker (he is on the dead-body layer, which rounds pass
    // through, so nothing else ever would). Keeping him chosen also keeps another takedown
    // from starting before that end, which would count its victim instead.
    if (!blowLanded_) EnemyPosition.reset();
    // The movement input is the player's again, and this takedown's end is no longer due.
    InputHandling = false;
    BeforeStealth = false;
    Cancel("StealthFunc");
}

void StealthKill::RemoveKilledEnemeyFromTheList(SceneObject& root) {
    Transform* t = root.transform().Find(EnemyBack::kName);
    if (!t) return;
    SceneObject& marker = t->object();
    if (const int i = Find(marker); i >= 0) {
        if (EnemyPosition.get() == &marker) {
            EnemyPosition.reset();
            ShowButton(false);
        }
        Remove(i);
        ActiveStealthButton = true;
    }
    scene().Destroy(marker);
}

void StealthKill::CameraRotateFunc() {
    if (!EnemyPosition || !cameraRig) return;
    Transform* look = &EnemyPosition->transform();
    if (!BeforeStealth) {
        look = look->GetChild(0);
        if (!look) return;  // a marker without its child: nothing to look at
    }
    // The rig stands at the player's feet and carries the camera behind and above its shoulder
    // pivot: pitched to a marker a metre up and a step away it swung the camera under the
    // player, looking at the sky for the whole takedown. It turns to him level; the pivot keeps
    // its tilt, so the view looks at him as it does in play.
    Vec3 at = look->position();
    at.y = cameraRig->position().y;
    const Vec3 flat = at - cameraRig->position();
    if (glm::dot(flat, flat) < 1e-6f) return;  // right above him: any heading will do
    cameraRig->LookAt(at);
}

void StealthKill::PutToolsAway() {
    ShowAll(EnableWireGrip, false);
    if (EnableKnife) EnableKnife->SetActive(false);
}

void StealthKill::ShowTakedownTool(bool wire) {
    if (wire) {
        ShowAll(EnableWireGrip, true);
    } else if (EnableKnife) {
        EnableKnife->SetActive(true);
    }
}

void StealthKill::Describe(TypeInfo<StealthKill>& t) {
    t.Field("Stealthkill", &StealthKill::Stealthkill)
        .Field("CameraRot", &StealthKill::CameraRot)
        .Field("BeforeStealth", &StealthKill::BeforeStealth)
        .Field("InputHandling", &StealthKill::InputHandling)
        .Field("RunUpdate", &StealthKill::RunUpdate)
        .Field("PlayerSight", &StealthKill::PlayerSight)
        .Field("collectRadius", &StealthKill::collectRadius)
        .Field("ActiveStealthButton", &StealthKill::ActiveStealthButton)
        .Field("DisableButtonsDuringStealthKill", &StealthKill::DisableButtonsDuringStealthKill)
        .Field("EnableWireGrip", &StealthKill::EnableWireGrip)
        .Field("EnableKnife", &StealthKill::EnableKnife)
        .Field("BloodParticle", &StealthKill::BloodParticle)
        .Field("EnemyPosition", &StealthKill::EnemyPosition)
        .Operation("CameraRotateFunc", &StealthKill::CameraRotateFunc)
        .Operation("PlayerToEnemyRaycast", &StealthKill::PlayerToEnemyRaycast)
        .Operation("DeactiveStealth", &StealthKill::DeactiveStealth)
        .Operation("PlayerAnimation", &StealthKill::PlayerAnimation)
        .Operation("EnemyAnimation", &StealthKill::EnemyAnimation)
        .Operation("EnemyStabedAnimation", &StealthKill::EnemyStabedAnimation)
        .Operation("ActiveWeapon", &StealthKill::ActiveWeapon)
        .Operation("DisableEnemyGun", &StealthKill::DisableEnemyGun)
        .Operation("EnemyFieldOfViewDisable", &StealthKill::EnemyFieldOfViewDisable)
        .Operation("StealthFunc", &StealthKill::StealthFunc);
}

}  // namespace tf
