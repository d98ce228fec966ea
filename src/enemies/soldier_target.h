#pragma once
// The soldier as a target of the player's weapons, on the soldier's root: what a shot ray that
// lands on one of its colliders does (side, head and body hits, the kill of a locked target),
// the noise alert of gunfire and blasts, and the kills themselves (a gun kill, a head shot,
// a takedown's end, a kill of a soldier without health), each taking the soldier out of play
// in its own order and counting toward the mission's objectives.
#include "combat/stealth_victim.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

class ParticleSystem;

class SoldierTarget : public Behaviour, public StealthVictim {
public:
    static constexpr int kSideLayer = 11;
    static constexpr float kDieSoundDelay = 1;

    // What the shooter shows where the ray landed.
    enum class Impact { Ground, Blood, HeadShot };

    Ref<ParticleSystem> BloodEffect;  // moved to each flesh hit and burst; may be absent

    // A shot ray hit `hitObject` (this soldier's root or an object below it) at `point`, going
    // along `direction`, with a weapon of `weaponDamage`. `locked`: the aim is locked on this
    // soldier, which then dies of any hit.
    Impact OnShot(SceneObject& hitObject, const Vec3& point, const Vec3& direction,
                  float weaponDamage, bool locked);
    // Gunfire or a blast was heard: an unalerted soldier heads for the player.
    void NoiseAlert();

    // ---- The kills. Each runs once; a dead soldier ignores them.
    void EnemyDie();
    void HeadShootKill();
    void KillAutoTargetedEnemy();
    void StealthKillFunc() override;
    void InstantKill();

    // ---- The takedown's side.
    void HoldForTakedown() override;
    void TakedownStruck(bool stab) override;
    void DisablePerception() override;

    bool dead() const { return dead_; }
    void DieSound();

    static void Describe(TypeInfo<SoldierTarget>& t);

private:
    enum class Kill { Gun, Head, Stealth, Instant };
    void TakeOutOfPlay(Kill kind);
    void SideHit(SceneObject& side);
    void QueueDieSound();
    void Bleed(const Vec3& point, const Vec3& direction);

    bool dead_ = false;
    AudioClipPtr dieClip_;
};

}  // namespace tf
