/*
 * Keeps the player's carried weapons and swaps the one in hand. Init fills AvailableWeapons with
 * pointers into Weapons, so the elements of Weapons must stay in place while they are carried.
 * Tick turns latched presses and on-screen button flags into a step of counter, and SwitchWeapon
 * maps that carried position to a weapon. SwitchWeaponWithTargetWeapon then hides the old model
 * and hands the new weapon's data to the IK, shooting, audio and state components. weaponIndex
 * keeps the carried position, so the holster toggle can bring that weapon back after the unarmed
 * entry. Init has to run before Tick, since it finds those components.
 */
#include "combat/weapon_manager.h"

#include <cstdio>

#include "combat/handle_shooting.h"
#include "core/preference_keys.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_text.h"
#include "player/button_controller.h"
#include "player/character_audio_manager.h"
#include "player/free_camera_look.h"
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player/input_handler.h"
#include "player/state_manager.h"

namespace tf {

namespace {

// An absent reference is skipped, so callers can pass optional parts such as a holster model
// unchecked.
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// The buffer must hold 24 characters: two ints of at most 11 characters each, the slash and the
// terminator. The result therefore always fits, and the returned length leaves out the terminator.
int FormatAmmo(char* out, int cur, int reserve) {
    return std::snprintf(out, 24, "%d/%d", cur, reserve);
}

void WeaponReferenceBase::Describe(TypeInfo<WeaponReferenceBase>& t) {
    using W = WeaponReferenceBase;
    t.Field("weaponID", &W::weaponID)
        .Field("weaponModel", &W::weaponModel)
        .Field("modelAnimator", &W::modelAnimator)
        .Field("ikHolder", &W::ikHolder)
        .Field("rightHandTarget", &W::rightHandTarget)
        .Field("rightHandRotation", &W::rightHandRotation)
        .Field("leftHandTarget", &W::leftHandTarget)
        .Field("lookTarget", &W::lookTarget)
        .Field("muzzle", &W::muzzle)
        .Field("bulletSpawner", &W::bulletSpawner)
        .Field("casingSpawner", &W::casingSpawner)
        .Field("weaponStats", &W::weaponStats)
        .Field("rightElbowTarget", &W::rightElbowTarget)
        .Field("leftElbowTarget", &W::leftElbowTarget)
        .Field("animType", &W::animType)
        .Field("dis_LHIK_notAiming", &W::dis_LHIK_notAiming)
        .Field("casingPrefab", &W::casingPrefab)
        .Field("carryingAmmo", &W::carryingAmmo)
        .Field("maxAmmo", &W::maxAmmo)
        .Field("holsterWeapon", &W::holsterWeapon)
        .Field("meeleWeapon", &W::meeleWeapon)
        .Field("WeaponDamage", &W::WeaponDamage)
        .Field("Silencer", &W::Silencer)
        .Field("pickablePrefab", &W::pickablePrefab);
}

// Tick schedules SniperOn and SwitchButton by name, so those strings and the ones registered here
// must stay the same.
void WeaponManager::Describe(TypeInfo<WeaponManager>& t) {
    using M = WeaponManager;
    t.Field("startUnarmed", &M::startUnarmed)
        .Field("maxWeapons", &M::maxWeapons)
        .Field("weaponIndex", &M::weaponIndex)
        .Field("Weapons", &M::Weapons)
        .Field("unarmed", &M::unarmed)
        .Field("counter", &M::counter)
        .Field("switchWeapon", &M::switchWeapon)
        .Field("CanvasWeaponText", &M::CanvasWeaponText)
        .Field("CanvasWeaponImage", &M::CanvasWeaponImage)
        .Field("CameraHolderForWeaponOffset", &M::CameraHolderForWeaponOffset)
        .Operation("UpdateCanvasBullets", &M::UpdateCanvasBullets)
        .Operation("CloseAllWeapons", &M::CloseAllWeapons)
        .Operation("CurrentHolsterWeaponDeactive", &M::CurrentHolsterWeaponDeactive)
        .Operation("WeaponChangeAnimation", &M::WeaponChangeAnimation)
        .Operation("SniperOn", &M::SniperOn)
        .Operation("SniperOff", &M::SniperOff)
        .Operation("SwitchButton", &M::SwitchButton)
        .Operation("SwitchWeapon", &M::SwitchWeapon);
}

int WeaponManager::PositionForSelectedIndex(int selectedIndex) {
    // The weapon shop's values 1..7 and where each sits in Weapons; anything else adds nothing.
    static constexpr int kPosition[8] = {-1, 1, 5, 0, 4, 2, 6, 7};
    // A value of 2 gives position 5; 0 and 8 are outside the table's range and give -1, which Init
    // takes as no shop weapon.
    return selectedIndex >= 1 && selectedIndex <= 7 ? kPosition[selectedIndex] : -1;
}

void WeaponManager::Init() {
    Instance = this;
    ikHandler = GetComponent<IKHandler>();
    handleShooting = GetComponent<HandleShooting>();
    audioManager = GetComponent<CharacterAudioManager>();
    states = GetComponent<StateManager>();

    AvailableWeapons.clear();
    AvailableWeapons.reserve(static_cast<std::size_t>(maxWeapons > 0 ? maxWeapons + 1 : 3));
    weaponIndex = kAlwaysCarried;
    const int position = PositionForSelectedIndex(Read(pref::kWeaponSelectedIndex));
    WeaponReferenceBase* forced =
        MissionWeapon.empty() ? nullptr : ReturnWeaponWithID(MissionWeapon);
    if (!MissionWeapon.empty() && !forced)
        LogWarning({"player"}, object().Path(), ": WeaponManager: no weapon '", MissionWeapon,
                   "' for the mission; the shop's weapons are carried");
    // The request is used up here whether or not its weapon was found. Clearing comes after the
    // warning, which still prints the name.
    MissionWeapon.clear();
    if (forced) {
        // The mission's weapon alone: in hand from the start, and a next-weapon step (the
        // bootstrap's request, whether or not it survives the HUD's creation) stays on it.
        AvailableWeapons.push_back(forced);
        weaponIndex = 0;
    } else {
        if (static_cast<int>(Weapons.size()) > kAlwaysCarried)
            AvailableWeapons.push_back(&Weapons[kAlwaysCarried]);
        // The position is checked against the real size of Weapons, so a shorter list simply
        // carries no shop weapon.
        if (position >= 0 && position < static_cast<int>(Weapons.size())) {
            weaponIndex = position;
            AvailableWeapons.push_back(&Weapons[static_cast<std::size_t>(position)]);
        }
    }

    // Everything is hidden before the first switch, because a switch hides only the weapon it
    // replaces and would leave other models showing.
    CloseAllWeapons();
    SwitchWeapon(weaponIndex);
    // Carried entry 0 ends up in hand whatever the call before it chose. With shop value 2,
    // weaponIndex is 5, past the two carried entries, so that earlier call already falls back to
    // 0.
    SwitchWeapon(0);

    // Set before the unarmed entry can be equipped, because the switch passes both values on to
    // the state manager.
    unarmed.animType = 10;
    unarmed.meeleWeapon = true;
    if (startUnarmed) SwitchWeaponWithTargetWeapon(&unarmed);

    // Ids are compared as well as pointers, so a second entry with the id of the weapon in hand
    // does not put that weapon on the back too.
    for (WeaponReferenceBase* w : AvailableWeapons)
        if (w != currentWeapon && (!currentWeapon || w->weaponID != currentWeapon->weaponID))
            SetActive(w->holsterWeapon, true);
}

void WeaponManager::CloseAllWeapons() {
    for (WeaponReferenceBase& w : Weapons) {
        // An entry without a model is passed over whole: its IK holder and holster model keep
        // their present state.
        if (!w.weaponModel) continue;
        w.weaponModel->SetActive(false);
        SetActive(w.ikHolder, false);
        SetActive(w.holsterWeapon, false);
    }
}

// The first entry with the id wins, so ids should be unique within Weapons. Null means no match,
// and SwitchWeaponWithTargetWeapon ignores a null target.
WeaponReferenceBase* WeaponManager::ReturnWeaponWithID(const std::string& weaponID) {
    for (WeaponReferenceBase& w : Weapons)
        if (w.weaponID == weaponID) return &w;
    return nullptr;
}

bool WeaponManager::IsCarried(const WeaponReferenceBase* w) const {
    if (!w) return false;
    for (const WeaponReferenceBase* c : AvailableWeapons)
        if (c->weaponID == w->weaponID) return true;
    return false;
}

// Takes a position in AvailableWeapons, not in Weapons. One out of range falls back to 0: with two
// carried, 2 and -1 both select the first.
void WeaponManager::SwitchWeapon(int desiredIndex) {
    if (AvailableWeapons.empty()) return;  // nothing carried: nothing to switch to
    if (desiredIndex > static_cast<int>(AvailableWeapons.size()) - 1 || desiredIndex < 0) {
        desiredIndex = 0;
        weaponIndex = 0;
    }
    SwitchWeaponWithTargetWeapon(
        ReturnWeaponWithID(AvailableWeapons[static_cast<std::size_t>(desiredIndex)]->weaponID));
    weaponIndex = desiredIndex;
    ApplyCameraOffset(desiredIndex);
    RefreshCounter();
}

void WeaponManager::ApplyCameraOffset(int desiredIndex) {
    // The shoulder offset by carried position, as tuned for each weapon's silhouette.
    struct Offset {
        bool set;
        float x, y;
    };
    static constexpr Offset kOffsets[6] = {{true, 0.02f, -0.2f},  {true, 0.02f, -0.04f},
                                           {true, 0.01f, -0.04f}, {true, 0.02f, -0.2f},
                                           {false, 0, 0},         {true, 0.02f, -0.04f}};
    // Position 4 and positions from 6 up have no offset of their own, so the rig keeps the one set
    // by the previous weapon.
    if (desiredIndex < 0 || desiredIndex >= 6 || !kOffsets[desiredIndex].set) return;
    if (!CameraHolderForWeaponOffset) return;
    auto* rig = CameraHolderForWeaponOffset->GetComponent<FreeCameraLook>();
    if (!rig) return;
    rig->OffSetQuat.x = kOffsets[desiredIndex].x;
    rig->OffSetQuat.y = kOffsets[desiredIndex].y;
}

// Equips a target even if it is already in hand: its model goes off and on again, its holster
// model ends hidden, and its ammunition is handed to the shooting component afresh. weaponIndex is
// left alone, which the holster toggle relies on.
void WeaponManager::SwitchWeaponWithTargetWeapon(WeaponReferenceBase* target) {
    if (!target) return;
    if (currentWeapon) {
        if (currentWeapon->weaponModel) {
            currentWeapon->weaponModel->SetActive(false);
            SetActive(currentWeapon->ikHolder, false);
        }
        if (IsCarried(currentWeapon)) SetActive(currentWeapon->holsterWeapon, true);
    }

    if (IKHandler* ik = ikHandler.get()) {
        ik->rightHandIkTarget = target->rightHandTarget;
        ik->leftHandIkTarget = target->leftHandTarget;
        ik->overrideLookTarget = target->lookTarget;
        ik->leftElbowTarget = target->leftElbowTarget;
        ik->rightElbowTarget = target->rightElbowTarget;
        ik->LHIK_dis_notAiming = target->dis_LHIK_notAiming;
        if (target->dis_LHIK_notAiming) ik->leftHandIKweight = 0;
    }

    if (HandleShooting* s = handleShooting.get()) {
        s->fireRate = target->weaponStats.fireRate;
        // Without an IK holder on the target, weaponAnim keeps the previous weapon's animator.
        if (target->ikHolder) s->weaponAnim = target->ikHolder->GetComponent<AnimationController>();
        s->modelAnim = target->modelAnimator;
        s->bulletSpawnPoint = target->bulletSpawner;
        s->curBullets = target->weaponStats.curBullets;
        s->magazineBullets = target->weaponStats.maxBullets;
        s->caseSpawn = target->casingSpawner;
        s->muzzle = target->muzzle;  // the vector keeps its capacity once grown
        s->carryingAmmo = target->carryingAmmo;
    }

    if (audioManager && audioManager->gunSounds)
        audioManager->gunSounds->clip = target->weaponStats.shootSound;

    SetActive(target->weaponModel, true);
    SetActive(target->ikHolder, true);
    SetActive(target->holsterWeapon, false);

    if (states) {
        states->weaponAnimType = target->animType;
        states->meleeWeapon = target->meeleWeapon;
    }
    // Changed only after the old weapon has been put away through this pointer, and before
    // RefreshCounter, which reads the new weapon from it.
    currentWeapon = target;

    RefreshCounter();
    ShowIcon(target->weaponID);
}

void WeaponManager::RefreshCounter() {
    if (!CanvasWeaponText || !currentWeapon) return;
    char buf[24];
    const int n =
        FormatAmmo(buf, currentWeapon->weaponStats.curBullets, currentWeapon->carryingAmmo);
    CanvasWeaponText->text.assign(buf, static_cast<std::size_t>(n));
}

// Icons are matched by object name, so each child must be named after its weapon's id. An id
// without a matching child hides them all.
void WeaponManager::ShowIcon(const std::string& weaponID) {
    if (!CanvasWeaponImage) return;
    for (Transform* c : CanvasWeaponImage->transform().children())
        c->object().SetActive(c->object().name() == weaponID);
}

// Equips the weapon at weaponIndex again instead of only rewriting the text, so the shooting
// component also takes the ammunition now in the weapon's record. With an index out of range only
// the text is refreshed.
void WeaponManager::UpdateCanvasBullets() {
    if (weaponIndex >= 0 && weaponIndex < static_cast<int>(AvailableWeapons.size()))
        SwitchWeaponWithTargetWeapon(
            ReturnWeaponWithID(AvailableWeapons[static_cast<std::size_t>(weaponIndex)]->weaponID));
    RefreshCounter();
}

void WeaponManager::CurrentHolsterWeaponDeactive() {
    if (!currentWeapon) return;
    for (WeaponReferenceBase* w : AvailableWeapons)
        if (w->weaponID == currentWeapon->weaponID) SetActive(w->holsterWeapon, false);
}

void WeaponManager::WeaponChangeAnimation() {
    if (!states) return;
    AnimationController* anim = states->handleAnim ? states->handleAnim->anim.get() : nullptr;
    if (anim) anim->Play("DrawWeapon");
}

void WeaponManager::SniperOn() {
    if (InputHandler::Instance) InputHandler::Instance->SniperOn();
}

void WeaponManager::SniperOff() {
    if (InputHandler::Instance) InputHandler::Instance->SniperOff();
}

void WeaponManager::OnFrame() {
    // Once TakePresses has read this frame's input, latching it again would make one press count
    // twice.
    if (lastStepFrame_ == Input::frame()) return;
    pending_.switchDown |= VirtualInput::GetButtonDown("Switch");
    pending_.switchUp |= VirtualInput::GetButtonUp("Switch");
    pending_.hDown |= Input::GetKeyDown("H");
}

// Hands over each press once. If H goes down on frame 10 and no Tick runs, OnFrame latches it; the
// first Tick of frame 11 receives it, and a second Tick in that frame gets nothing.
WeaponManager::Presses WeaponManager::TakePresses() {
    Presses p = pending_;
    pending_ = {};
    if (lastStepFrame_ != Input::frame()) {
        p.switchDown |= VirtualInput::GetButtonDown("Switch");
        p.switchUp |= VirtualInput::GetButtonUp("Switch");
        p.hDown |= Input::GetKeyDown("H");
    }
    lastStepFrame_ = Input::frame();
    return p;
}

void WeaponManager::AdvanceCounter() {
    // With two carried, counter goes 0, 1, 0. With none, the limit is -1 and counter stays at 0.
    counter = counter < static_cast<int>(AvailableWeapons.size()) - 1 ? counter + 1 : 0;
}

void WeaponManager::Tick() {
    const Presses p = TakePresses();

    // 1. Direct switch, disarmed until the "Switch" button is let go and 0.2 s have passed.
    // (The keyboard's Q is the "NextWeapon" binding: the input mapping presses the on-screen
    // next button for it, step 2.)
    if (p.switchDown && switchWeapon) {
        AdvanceCounter();
        // Firing is stopped before the switch, while currentWeapon still points to the old weapon
        // whose animator needs its Shoot flag cleared.
        if (states) states->actualShooting = false;
        if (currentWeapon && currentWeapon->modelAnimator)
            currentWeapon->modelAnimator->SetBool("Shoot", false);
        WeaponChangeAnimation();
        SwitchWeapon(counter);
        switchWeapon = false;
    }

    // 2. The on-screen next and previous buttons. They keep working while the direct switch
    // is disarmed: they are separate buttons, and one press of either is one switch.
    bool stepped = false;
    // Each flag is cleared as it is used. If both are set, next goes first and previous waits for
    // a later Tick.
    if (ButtonController::NextWeapon) {
        ButtonController::NextWeapon = false;
        AdvanceCounter();
        stepped = true;
    } else if (ButtonController::PrevWeapon) {
        ButtonController::PrevWeapon = false;
        // Stepping back from 0 wraps to the last entry. With nothing carried that gives -1, which
        // the next line raises to 0.
        counter = counter <= 0 ? static_cast<int>(AvailableWeapons.size()) - 1 : counter - 1;
        if (counter < 0) counter = 0;
        stepped = true;
    }
    if (stepped) {
        WeaponChangeAnimation();
        SwitchWeapon(counter);
        // Tested after the switch, so it is the new weapon that decides whether the sniper view
        // opens.
        if (InputHandler::Aim && currentWeapon && currentWeapon->weaponID == "Sniper")
            Schedule("SniperOn", kSniperOpenDelay);
        else
            SniperOff();
    }

    // 3. Re-arm the direct switch.
    if (p.switchUp) Schedule("SwitchButton", kSwitchRearmDelay);

    // 4. Holster toggle.
    if (p.hDown && states) {
        if (states->meleeWeapon) {
            if (weaponIndex >= 0 && weaponIndex < static_cast<int>(AvailableWeapons.size()))
                SwitchWeaponWithTargetWeapon(
                    AvailableWeapons[static_cast<std::size_t>(weaponIndex)]);
            // Set after the switch, which copies the weapon's own melee flag. Even a carried melee
            // weapon then counts as drawn, and the next H puts it away.
            states->meleeWeapon = false;
        } else {
            SwitchWeaponWithTargetWeapon(&unarmed);
            states->meleeWeapon = true;
        }
    }
}

}  // namespace tf
