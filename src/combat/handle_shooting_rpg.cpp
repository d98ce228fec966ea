// The launcher's fire step: rockets paced and counted like bullets, an empty tube reloaded by
// the next press, the loaded rocket hidden until that reload ends, a rocket spawned at the muzzle
// with one push along the view.
#include "combat/handle_shooting.h"
#include "combat/weapon_reference_base.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "player/character_audio_manager.h"
#include "player/state_manager.h"

namespace tf {

void HandleShooting::RPGShootingHandling() {
    if (timer > 0) {
        states->actualShooting = false;
        timer -= states->myDelta;
    } else if (curBullets <= 0) {
        // As the gun's empty path, but the fire button rests only 0.3 s and nothing clicks. With
        // nothing to hear, a silent empty step would only swallow a press: with rockets in
        // reserve the first empty step reloads, and the loaded rocket goes after that short
        // rest instead of a whole fire rate later.
        if (carryingAmmo > 0) emptyGun = true;
        EmptyMagazine(kRocketReloadWait, false);
        if (curBullets > 0) timer = kRocketReloadWait;
    } else {
        if (RPGModel) RPGModel->SetActive(false);
        EmitMuzzle();
        Camera* cam = Camera::main();
        const Vec3 viewPoint =
            cam ? cam->ViewportToWorldPoint(Vec3(0.5f, 0.5f, kRocketAimDistance)) : Vec3(0);
        direction = states->lookHitPosition - viewPoint;
        WeaponReferenceBase* w = CurrentWeapon();
        if (RPGPrefab && bulletSpawnPoint) {
            // The rocket leaves upright and pointing the way it flies: toward the view point it
            // steers for, or along its push without a camera. (The direction as a quaternion,
            // a half turn about the aim, pointed it sideways or backwards and upside down.)
            const Vec3 push = cam ? cam->transform().forward() : transform().forward();
            const Vec3 muzzle = bulletSpawnPoint->position();
            const Quat rot = LookRotation(cam ? viewPoint - muzzle : push);
            SceneObject& rocket = scene().Spawn(*RPGPrefab, muzzle, rot);
            if (auto* body = rocket.GetComponent<PhysicsBody>())
                body->AddForce(push * kRocketPush, ForceMode::Force);
        }
        emptyGun = false;
        if (states->audioManager) states->audioManager->PlayGunSound();
        SetModelBool("Shoot", true);
        states->actualShooting = true;
        EmitMuzzle();
        RaycastShoot();  // casts nothing for the launcher
        curBullets -= 1;
        if (w) w->weaponStats.curBullets = curBullets;
        RefreshCounter();
        OnlyOnceEmptyGunClip = true;
        timer = fireRate;
    }
    if (primaryDownPending_ && emptyGun) PlayEffect("empty_gun");
    primaryDownPending_ = false;
}

}  // namespace tf
