#pragma once
// What the player's weapons can hit, kill and alarm: soldiers, tanks, air-defence sites and the
// proving ground's range targets. Each of them implements CombatTarget and registers itself in
// CombatTargets while it is in play (typically from OnEnable / OnDisable of the component that
// carries it). Combat never knows the concrete classes: the enemies library implements the
// interface, combat only calls it.
//
//   - A shot ray that hits an object of a registered target (the target's root or anything
//     below it: a head volume, a side collider) goes to that target's OnShotHit, which resolves
//     it (health, head shot, kill) and answers what impact to show.
//   - A blast (rocket, grenade) calls OnBlast on every registered target within its kill
//     radius; a soldier dies, a tank ignores it unless it is the struck object.
//   - Noise (an unsilenced shot around the player and around the hit point, a blast) calls
//     OnNoise on every target within the radius; an unalerted soldier heads for the player.
//
// The registry is a plain list walked in registration order: no allocation after the first
// few registrations, no physics query (an overlap against the terrain costs hundreds of
// microseconds), and the same answer on every run.
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace tf {

class SceneObject;
class Transform;
struct WeaponReferenceBase;

// What a resolved shot shows at the hit point.
enum class ShotImpact {
    None = 0,    // nothing (a dead body, a hit the target ignores)
    Blood = 1,   // the blood effect, oriented by the ray (flesh)
    Ground = 2,  // the ground-impact effect (metal, wood, a target's plate)
};

// One shot ray that hit a registered target.
struct ShotHit {
    RaycastHit hit;                               // where and what (collider, point, normal)
    Vec3 direction{0};                            // the ray's direction, not normalised
    const WeaponReferenceBase* weapon = nullptr;  // the weapon in hand; absent for none
    float weaponDamage = 0;                       // its WeaponDamage (health fill per hit)
    bool silenced = false;                        // its Silencer flag
    Transform* shooter = nullptr;                 // the player's transform; may be absent
};

enum class BlastKind { Rocket = 0, Grenade = 1, TankShell = 2 };

// One explosion.
struct Blast {
    BlastKind kind = BlastKind::Rocket;
    Vec3 center{0};
    float radius = 0;               // the kill radius
    SceneObject* struck = nullptr;  // the object the rocket struck; absent for a grenade
    Transform* shooter = nullptr;   // the player; may be absent
};

enum class NoiseKind {
    Shot = 0,    // an unsilenced shot, heard around the player
    Impact = 1,  // where that shot landed
    Blast = 2,   // an explosion (heard whether or not perception is enabled)
};

struct Noise {
    NoiseKind kind = NoiseKind::Shot;
    Vec3 origin{0};               // centre of the noise
    float radius = 0;             // its reach
    Transform* player = nullptr;  // whom to head for; may be absent
};

// Which of the kill operations took a target out of play (HandleShooting::EnemyDie and its
// siblings forward here).
enum class KillKind {
    Die = 0,           // EnemyDie: a blast, a body hit to 0, the auto-target lock
    HeadShot = 1,      // HeadShootKill
    AutoTargeted = 2,  // KillAutoTargetedEnemy
    Stealth = 3,       // StealthKillFunc
};

class CombatTarget {
public:
    virtual ~CombatTarget() = default;

    // The root object of the target: shots on it or on anything below it are this target's.
    virtual SceneObject* CombatRoot() const = 0;
    // Where blasts and noise measure their distance to (the root's position by default).
    virtual Vec3 CombatPosition() const;

    // A shot ray hit this target (hit.hit.collider belongs to CombatRoot() or below).
    virtual ShotImpact OnShotHit(const ShotHit& hit) = 0;
    // The target is within blast.radius of blast.center (or is blast.struck).
    virtual void OnBlast(const Blast& blast) = 0;
    // The target is within noise.radius of noise.origin.
    virtual void OnNoise(const Noise& noise) = 0;
    // One of the kill operations of HandleShooting named this target (`hitObject`: the object
    // the kill started from, e.g. the head volume of a head shot). Nothing by default.
    virtual void OnKill(KillKind /*kind*/, SceneObject* /*hitObject*/) {}
};

// Hooks the enemies library may install for what needs the enemies' own state, e.g. the
// auto-target lock kills the locked enemy from any hit. Checked before the hit goes to its
// owning target; when it answers true, the shot is resolved.
class ShotInterceptor {
public:
    virtual ~ShotInterceptor() = default;
    // `owner` is the registered target the hit belongs to, or null (a wall, the ground).
    // `impact` is what to show when this returns true.
    virtual bool InterceptShot(const ShotHit& hit, CombatTarget* owner, ShotImpact& impact) = 0;
};

class CombatTargets {
public:
    // Adding a target twice keeps one entry; removing an absent one does nothing.
    static void Register(CombatTarget& t);
    static void Unregister(CombatTarget& t);
    static bool IsRegistered(const CombatTarget& t);
    static std::size_t Count() { return count_; }

    // The registered target whose CombatRoot() is `obj` or one of its ancestors (nearest
    // first), or null.
    static CombatTarget* Owning(const SceneObject& obj);

    // Calls fn(target, distance) for every target whose CombatPosition() lies within `radius`
    // of `center` (touching at the radius counts), in registration order. fn may kill,
    // unregister or register targets: one removed during the walk is not visited afterwards,
    // one added is not visited in this walk. Returns how many were visited.
    template <class Fn>
    static std::size_t ForEachWithin(const Vec3& center, float radius, Fn&& fn);
    // Every registered target, in registration order, with the same guarantees.
    template <class Fn>
    static void ForEach(Fn&& fn);

    // Every target within blast.radius gets OnBlast, and the struck object's own target too
    // (wherever it is), once. Returns the count of OnBlast calls.
    static std::size_t BlastAt(const Blast& blast);
    // Every target within noise.radius of noise.origin gets OnNoise. Returns the count.
    static std::size_t NoiseAt(const Noise& noise);

    static void SetInterceptor(ShotInterceptor* i) { interceptor_ = i; }
    static ShotInterceptor* Interceptor() { return interceptor_; }

    static void ResetStatics();

private:
    struct WalkGuard {
        WalkGuard() { ++walking_; }
        ~WalkGuard();
    };
    // Removal during a walk leaves a null entry, squeezed out when the outermost walk ends.
    static inline std::vector<CombatTarget*> list_;
    static inline std::size_t count_ = 0;
    static inline int walking_ = 0;
    static inline bool holes_ = false;
    static inline ShotInterceptor* interceptor_ = nullptr;
};

template <class Fn>
std::size_t CombatTargets::ForEachWithin(const Vec3& center, float radius, Fn&& fn) {
    WalkGuard guard;
    const float r2 = radius * radius;
    std::size_t visited = 0;
    const std::size_t n = list_.size();  // targets added during the walk are not visited
    for (std::size_t i = 0; i < n; ++i) {
        CombatTarget* t = list_[i];
        if (!t) continue;
        const Vec3 d = t->CombatPosition() - center;
        const float dist2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (dist2 > r2) continue;
        fn(*t, std::sqrt(dist2));
        ++visited;
    }
    return visited;
}

template <class Fn>
void CombatTargets::ForEach(Fn&& fn) {
    WalkGuard guard;
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (CombatTarget* t = list_[i]) fn(*t);
}

}  // namespace tf
