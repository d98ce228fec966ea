#pragma once
// One weapon the player can hold: its identity, its models and hand targets, its magazine
// record and reserve, and what switching to it rebinds (Part of the weapon inventory). Every
// reference may be absent; switching skips what is missing, part by part.
#include <string>
#include <vector>

#include "combat/weapon_stats.h"
#include "platform/core/reflect.h"

namespace tf {

class AnimationController;
class ParticleSystem;

struct WeaponReferenceBase {
    // Compared as an exact string; also the name of the weapon's HUD icon. "Sniper" (scope
    // view, ray through the scope's centre), "ShotGun" (seventeen rays) and "RPG" (rockets)
    // behave in their own ways.
    std::string weaponID;
    Ref<SceneObject> weaponModel;            // the model in the player's hand
    Ref<AnimationController> modelAnimator;  // bools "Shoot", "Empty"; may be absent
    Ref<SceneObject> ikHolder;               // holder of the hand rig; its controller drives
    Ref<Transform> rightHandTarget;
    Ref<Transform> rightHandRotation;  // authored, not read
    Ref<Transform> leftHandTarget;
    Ref<Transform> lookTarget;                // override look target; may be absent
    std::vector<Ref<ParticleSystem>> muzzle;  // muzzle flash emitters
    Ref<Transform> bulletSpawner;             // origin of shot rays and rockets
    Ref<Transform> casingSpawner;             // where ejected shells appear
    WeaponStats weaponStats;
    Ref<Transform> rightElbowTarget;  // may be absent
    Ref<Transform> leftElbowTarget;   // may be absent
    int animType = 0;                 // the player's "WeaponType"
    bool dis_LHIK_notAiming = false;  // the left hand leaves the gun when not aiming
    Ref<SceneObject> casingPrefab;    // the ejected shell (a template); may be absent
    RoundCount carryingAmmo = 0;      // reserve outside the magazine
    RoundCount maxAmmo = 0;           // reserve cap used by pickups
    Ref<SceneObject> holsterWeapon;   // on the body while carried, not in hand
    bool meeleWeapon = false;         // empty hands
    float WeaponDamage = 0;           // added to an enemy's health loss per hit
    bool Silencer = false;            // no muzzle flash, alerts nobody
    Ref<SceneObject> pickablePrefab;  // dropped when swapped away; may be absent

    static void Describe(TypeInfo<WeaponReferenceBase>& t);
};

}  // namespace tf
