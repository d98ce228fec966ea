/*
 * Turns the held fire flag into paced shots: Tick leads to Shooting, which reads the flag from
 * StateManager and then waits out the timer, fires a round or takes an empty-magazine step. A shot
 * passes from RaycastShoot, which sets direction, to SingleShoot, which stores hit and calls
 * ShootHandlingFunc, so both members carry state between the three. The ammo counts here are
 * working copies, written back to the current weapon's record after a shot or reload. Init must
 * run first, since it finds the sibling components the rest relies on.
 */
#include "combat/handle_shooting.h"

#include "combat/weapon_manager.h"
#include "combat/weapon_reference_base.h"
#include "core/difficulty.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_text.h"
#include "player/character_audio_manager.h"
#include "player/handle_animations.h"
#include "player/input_handler.h"
#include "player/state_manager.h"

namespace tf {

// Each offset is followed by its opposite, so the running sum returns to the aim after every pair:
// y +0.25, the aim, x +0.25, the aim. The vector is unnormalised, so the spread narrows with
// range: an offset of 1 on a length of 10 turns it by at most about 6 degrees.
const Vec3 HandleShooting::kShotgunSteps[kShotgunRays - 1] = {
    {0, 0.25f, 0}, {0, -0.25f, 0}, {0.25f, 0, 0}, {-0.25f, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0},
    {0.5f, 0, 0},  {-0.5f, 0, 0},  {0, 1, 0},     {0, -1, 0},     {1, 0, 0},    {-1, 0, 0},
    {0, 2, 0},     {0, -2, 0},     {2, 0, 0},     {-2, 0, 0}};

void HandleShooting::Describe(TypeInfo<HandleShooting>& t) {
    using H = HandleShooting;
    // Names such as "ReloadWaitFunc" are the strings given to Schedule, so renaming an operation
    // means changing both places.
    t.Field("fireRate", &H::fireRate)
        .Field("timer", &H::timer)
        .Field("bulletSpawnPoint", &H::bulletSpawnPoint)
        .Field("magazineBullets", &H::magazineBullets)
        .Field("curBullets", &H::curBullets)
        .Field("carryingAmmo", &H::carryingAmmo)
        .Field("OnlyOnceEmptyGunClip", &H::OnlyOnceEmptyGunClip)
        .Field("PlayerShootSound", &H::PlayerShootSound)
        .Field("PlayerHitShootSound", &H::PlayerHitShootSound)
        .Field("CanvasWeaponText", &H::CanvasWeaponText)
        .Field("CanvasWeaponImage", &H::CanvasWeaponImage)
        .Field("WatchAddButton", &H::WatchAddButton)
        .Field("RPGPrefab", &H::RPGPrefab)
        .Field("RPGHitParticle", &H::RPGHitParticle)
        .Field("RPGModel", &H::RPGModel)
        .Field("BulletHitEffect", &H::BulletHitEffect)
        .Field("HeadShootText", &H::HeadShootText)
        .Field("EnemyBloodEffect", &H::EnemyBloodEffect)
        .Field("raysCast", &H::raysCast)
        .Field("emptyClicks", &H::emptyClicks)
        .Operation("ReloadWaitFunc", &H::ReloadWaitFunc)
        .Operation("RemoveTextOfWatchAddButton", &H::RemoveTextOfWatchAddButton)
        .Operation("RemoveWatchAddButton", &H::RemoveWatchAddButton)
        .Operation("DisableHeadShootText", &H::DisableHeadShootText);
}

WeaponReferenceBase* HandleShooting::CurrentWeapon() const {
    return weaponManager ? weaponManager->ReturnCurrentWeapon() : nullptr;
}

Transform* HandleShooting::PlayerTransform() const { return &transform(); }

void HandleShooting::Init() {
    Instance = this;
    if (const GameStates* row = Difficulty::CurrentGameState()) {
        PlayerShootSound = row->PlayerShootSound;
        PlayerHitShootSound = row->PlayerHitPointSound;
    }
    // This flag and emptyGun are static and outlive the component, so a fresh start has to clear
    // them.
    ReloadWait = false;
    states = GetComponent<StateManager>();
    weaponManager = GetComponent<WeaponManager>();

    WeaponReferenceBase* w = CurrentWeapon();
    // Leaves active only the icon whose object name equals the weaponID in hand.
    if (w && CanvasWeaponImage)
        for (Transform* c : CanvasWeaponImage->transform().children())
            c->object().SetActive(c->object().name() == w->weaponID);
    if (w) w->carryingAmmo = carryingAmmo;
    if (weaponManager) weaponManager->RefreshCounter();
    emptyGun = false;
}

void HandleShooting::Tick() {
    // With a melee weapon out the whole step is skipped, so the timer does not run down and a
    // pending press stays pending.
    if (states && states->meleeWeapon) return;
    Shooting();
}

// The primary pointer's press may come in a frame without a physics step; it waits here.
void HandleShooting::OnFrame() {
    if (Input::GetMouseButtonDown(0)) primaryDownPending_ = true;
}

void HandleShooting::SetModelBool(const char* name, bool value) {
    if (modelAnim) modelAnim->SetBool(name, value);
}

void HandleShooting::PlayEffect(const char* name) {
    ++emptyClicks;  // the one effect played from here is the empty-gun click
    if (states && states->audioManager) states->audioManager->PlayEffect(name);
}

void HandleShooting::RefreshCounter() {
    if (!CanvasWeaponText) return;
    char buf[24];
    const int n = FormatAmmo(buf, curBullets, carryingAmmo);
    CanvasWeaponText->text.assign(buf, static_cast<std::size_t>(n));
}

void HandleShooting::EmitMuzzle() {
    for (const Ref<ParticleSystem>& m : muzzle)
        if (m) m->Emit(1);
}

void HandleShooting::Shooting() {
    if (!states) return;
    shoot = states->shoot;
    SetModelBool("Empty", curBullets <= 0);

    if (!shoot) {
        // The cooldown keeps running with the trigger up, so quick taps cannot beat the fire rate.
        // It may dip below zero for one step, as 0.01 - 0.02 = -0.01, and is then set to 0.
        timer = timer > 0 ? timer - states->myDelta : 0;
        SetModelBool("Shoot", false);
        primaryDownPending_ = false;
        return;
    }

    WeaponReferenceBase* w = CurrentWeapon();
    // Tested after the released-trigger branch, so the launcher shares that cooldown and only its
    // fire step is separate.
    if (w && w->weaponID == "RPG") {
        RPGShootingHandling();
        return;
    }

    // With fireRate 0.25 and a step of 0.125, two steps count down to 0 and the third fires.
    if (timer > 0) {
        states->actualShooting = false;
        timer -= states->myDelta;
    } else if (curBullets <= 0) {
        EmptyMagazine(kReloadWaitTime, true);
    } else {
        emptyGun = false;
        if (states->audioManager) states->audioManager->PlayGunSound();
        SetModelBool("Shoot", true);
        if (w) EjectShell(*w);
        states->actualShooting = true;
        if (!w || !w->Silencer) EmitMuzzle();
        RaycastShoot();
        curBullets -= 1;
        if (w) w->weaponStats.curBullets = curBullets;
        RefreshCounter();
        OnlyOnceEmptyGunClip = true;
        timer = fireRate;
    }

    // Outside the branches, so a press that lands during the cooldown of an empty gun still
    // clicks.
    if (primaryDownPending_ && emptyGun) PlayEffect("empty_gun");
    primaryDownPending_ = false;
}

// The empty-magazine step shared by guns and the launcher: the first step clicks, the next
// reloads from the reserve or, with none left, offers ammunition for an advert.
void HandleShooting::EmptyMagazine(float reloadWait, bool click) {
    ReloadWait = true;
    Schedule("ReloadWaitFunc", reloadWait);
    if (!emptyGun) {
        if (click && OnlyOnceEmptyGunClip) PlayEffect("empty_gun");
        OnlyOnceEmptyGunClip = false;
        emptyGun = true;
    } else if (carryingAmmo <= 0) {
        if (WatchAddButton) {
            WatchAddButton->SetActive(true);
            // The second child is hidden after 2 s and the whole button after 5, so a repeated
            // offer has to switch the child on again.
            if (WatchAddButton->transform().childCount() > 1)
                WatchAddButton->transform().GetChild(1)->object().SetActive(true);
        }
        Schedule("RemoveTextOfWatchAddButton", 2);
        Schedule("RemoveWatchAddButton", 5);
        if (click && OnlyOnceEmptyGunClip) PlayEffect("empty_gun");
        OnlyOnceEmptyGunClip = false;
    } else {
        if (states && states->handleAnim) states->handleAnim->StartReload();
        // Takes the smaller of the two: a magazine of 30 with 12 in reserve loads 12 and leaves 0.
        // Overwriting curBullets loses nothing, because callers come here only at zero or below.
        const int n = magazineBullets < carryingAmmo ? magazineBullets : carryingAmmo;
        carryingAmmo -= n;
        if (WeaponReferenceBase* w = CurrentWeapon()) {
            w->weaponStats.curBullets = n;
            w->carryingAmmo = carryingAmmo;
        }
        curBullets = n;
        RefreshCounter();
    }
    SetModelBool("Shoot", false);
    // Empty steps are paced like shots, which puts the reload one fire interval after the first
    // empty step.
    timer = fireRate;
}

void HandleShooting::EjectShell(const WeaponReferenceBase& w) {
    if (!w.casingPrefab || !caseSpawn) return;
    SceneObject& shell =
        scene().Spawn(*w.casingPrefab, caseSpawn->position(), caseSpawn->rotation());
    static constexpr float kForces[3] = {1.8f, 1.3f, 2.0f};
    // One pick scales both impulse and spin: 1.3 pushes the shell 1.3 to the player's right and
    // 1.3 up.
    const float f = kForces[Random::Range(0, 3)];
    if (auto* body = shell.GetComponent<PhysicsBody>()) {
        const Vec3 right = glm::normalize(transform().right());
        body->AddForce(right * f + Vec3(0, 1, 0) * f, ForceMode::Impulse);
        body->AddRelativeTorque(shell.transform().right() * f, ForceMode::Impulse);
    }
}

void HandleShooting::RemoveTextOfWatchAddButton() {
    if (WatchAddButton && WatchAddButton->transform().childCount() > 1)
        WatchAddButton->transform().GetChild(1)->object().SetActive(false);
}

void HandleShooting::RemoveWatchAddButton() {
    if (WatchAddButton) WatchAddButton->SetActive(false);
}

void HandleShooting::RaycastShoot() {
    WeaponReferenceBase* w = CurrentWeapon();
    if (w && w->weaponID == "RPG") return;
    if (!states || !bulletSpawnPoint) return;
    // Left at full length, from muzzle to look point; the effect of the shotgun offsets depends on
    // that length.
    direction = states->lookHitPosition - bulletSpawnPoint->position();
    SingleShoot();
    if (w && w->weaponID == "ShotGun")
        for (const Vec3& step : kShotgunSteps) {
            direction += step;
            SingleShoot();
        }
}

void HandleShooting::SingleShoot() {
    WeaponReferenceBase* w = CurrentWeapon();
    RaycastHit h;
    bool got = false;
    if (w && w->weaponID == "Sniper") {
        InputHandler* input = InputHandler::Instance.get();
        SceneObject* scope = input ? input->sniperValues.SniperCameraObj.get() : nullptr;
        Camera* cam = scope ? scope->GetComponent<Camera>() : nullptr;
        // Without the scope's camera no ray is cast and raysCast stays as it was.
        if (!cam) return;
        const ViewRay ray = cam->ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
        // The default layers but the living player's own: the scope sits at the shoulder,
        // inside the player's capsule.
        LayerMask mask = Physics::DefaultRaycastLayers();
        mask.value &= ~(1u << StateManager::kPlayerLayer);
        got = Physics::Raycast(ray.origin, ray.direction, Physics::kInfinity, ShotLayers(mask), h);
    } else {
        if (!bulletSpawnPoint || !states) return;
        got = Physics::Raycast(bulletSpawnPoint->position(), direction, Physics::kInfinity,
                               ShotLayers(states->layerMask), h);
    }
    ++raysCast;
    if (!got) return;
    // Written only on a hit, so after a miss it still holds the earlier one.
    hit = h;
    ShootHandlingFunc();
}

}  // namespace tf
