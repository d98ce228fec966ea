#pragma once
// The soldier as a target of the player's weapons, on the soldier's root, registered with the
// combat targets while it lives: what a shot ray that lands on one of its colliders does (side,
// head and body hits), blasts, the noise of gunfire, and the kills themselves (a gun kill, a
// head shot, the kill of a locked target, a takedown's end, a kill of a soldier without
// health), each taking the soldier out of play in its own order and reporting it to the
// mission. It is also the takedown's victim side.
#include "combat/combat_target.h"
#include "combat/stealth_victim.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

class SoldierTarget : public Behaviour, public CombatTarget, public StealthVictim {
public:
    static constexpr int kSideLayer = 11;
    static constexpr float kDieSoundDelay = 1;
    static constexpr float kBodyDropDelay = 0.9f;  // the death clip lands the body about then

    Ref<class ParticleSystem> BodyDrop;  // dust where the body lands; may be absent

    // ---- CombatTarget.
    SceneObject* CombatRoot() const override { return &object(); }
    ShotImpact OnShotHit(const ShotHit& hit) override;
    void OnBlast(const Blast& blast) override;
    void OnNoise(const Noise& noise) override;
    // HandleShooting's kill operations name this soldier.
    void OnKill(KillKind kind, SceneObject* hitObject) override;

    // A shot ray hit `hitObject` (this soldier's root or an object below it) with a weapon of
    // `weaponDamage`; what to show there.
    ShotImpact OnShot(SceneObject& hitObject, float weaponDamage);
    // Gunfire or a blast was heard: an unalerted soldier heads for the player. A blast is heard
    // even by a soldier whose perception is switched off.
    void NoiseAlert(bool evenUnaware = false);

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
    void BodyDropEffect();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<SoldierTarget>& t);

private:
    enum class Kill { Gun, Head, Stealth, Instant };
    void TakeOutOfPlay(Kill kind);
    void SideHit();
    void QueueDieSound();
    void LeavePlay();

    bool dead_ = false;
    AudioClipPtr dieClip_;
};

}  // namespace tf
