// What happens where a shot or a blast lands: the one hit entry point, the reusable impact
// effects, the shared explosion and the noise that draws soldiers toward the player.
#include "combat/blast_flash.h"
#include "combat/handle_shooting.h"
#include "combat/weapon_manager.h"
#include "combat/weapon_reference_base.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"

namespace tf {

namespace {

constexpr float kBlastAlertRadius = 50;

// The effect's own emitter, then the first one found on it or below that is not the same.
void EmitImpact(SceneObject& effect) {
    auto* own = effect.GetComponent<ParticleSystem>();
    if (own) own->Emit(1);
    auto* first = effect.GetComponentInChildren<ParticleSystem>(true);
    if (first) first->Emit(1);
}

// The orientation the reusable effects take from the ray: the inverse of the quaternion
// (direction, w = 0), normalised. A ray of zero length leaves the effect as it is.
bool ImpactRotation(const Vec3& d, Quat& out) {
    Quat q(0, d.x, d.y, d.z);
    const float len = glm::length(q);
    if (len < 1e-6f) return false;
    out = glm::inverse(q / len);
    return true;
}

}  // namespace

void HandleShooting::ShootHandlingFunc() {
    SceneObject* obj = hit.object();
    if (!obj) return;
    WeaponReferenceBase* w = CurrentWeapon();
    ShotHit shot;
    shot.hit = hit;
    shot.direction = direction;
    shot.weapon = w;
    shot.weaponDamage = w ? w->WeaponDamage : 0;
    shot.silenced = w && w->Silencer;
    shot.shooter = PlayerTransform();

    CombatTarget* owner = CombatTargets::Owning(*obj);
    ShotImpact impact = owner ? ShotImpact::Blood : ShotImpact::Ground;
    ShotInterceptor* interceptor = CombatTargets::Interceptor();
    if (!interceptor || !interceptor->InterceptShot(shot, owner, impact))
        impact = owner ? owner->OnShotHit(shot) : ShotImpact::Ground;

    if (impact == ShotImpact::Blood)
        BloodHitGroundParticle(hit.point);
    else if (impact == ShotImpact::Ground)
        BulletHitGroundParticle(hit.point);

    if (!shot.silenced) {
        AlertAround(NoiseKind::Shot, transform().position(), PlayerShootSound);
        AlertAround(NoiseKind::Impact, hit.point, PlayerHitShootSound);
    }
}

// The effects sit a few centimetres off the surface, toward the shooter, so their billboards
// are not cut in half by the wall they mark.
Vec3 HandleShooting::OffSurface(const Vec3& point) const {
    const float len = glm::length(direction);
    return len > 1e-6f ? point - direction * (kImpactLift / len) : point;
}

void HandleShooting::BulletHitGroundParticle(const Vec3& point) {
    if (!BulletHitEffect) return;
    BulletHitEffect->transform().SetPosition(OffSurface(point));
    Quat r;
    if (ImpactRotation(direction, r)) BulletHitEffect->transform().SetRotation(r);
    EmitImpact(*BulletHitEffect);
}

void HandleShooting::BloodHitGroundParticle(const Vec3& point) {
    if (!EnemyBloodEffect) return;
    EnemyBloodEffect->transform().SetPosition(OffSurface(point));
    // Kept in `direction`: the later rays of a shotgun blast inherit the change.
    direction.z -= 5;
    Quat r;
    if (ImpactRotation(direction, r)) EnemyBloodEffect->transform().SetRotation(r);
    EmitImpact(*EnemyBloodEffect);
}

void HandleShooting::BlastParticle(const Vec3& at) {
    if (!RPGHitParticle) return;
    RPGHitParticle->SetActive(true);
    RPGHitParticle->transform().SetPosition(at);
    for (Transform* c : RPGHitParticle->transform().children())
        if (auto* ps = c->object().GetComponent<ParticleSystem>()) ps->Emit(2);
    if (auto* flash = RPGHitParticle->GetComponentInChildren<BlastFlash>()) flash->Flash();
}

namespace {

void KillOwner(SceneObject& obj, KillKind kind) {
    if (CombatTarget* t = CombatTargets::Owning(obj)) t->OnKill(kind, &obj);
}

}  // namespace

void HandleShooting::EnemyDie(SceneObject& enemy) { KillOwner(enemy, KillKind::Die); }
void HandleShooting::HeadShootKill(SceneObject& head) { KillOwner(head, KillKind::HeadShot); }
void HandleShooting::StealthKillFunc(SceneObject& enemy) { KillOwner(enemy, KillKind::Stealth); }
void HandleShooting::KillAutoTargetedEnemy() {
    if (SceneObject* obj = hit.object()) KillOwner(*obj, KillKind::AutoTargeted);
}

void HandleShooting::AlertAround(NoiseKind kind, const Vec3& at, float radius) {
    Noise n;
    n.kind = kind;
    n.origin = at;
    n.radius = radius;
    n.player = PlayerTransform();
    CombatTargets::NoiseAt(n);
}

void HandleShooting::BlastAt(BlastKind kind, const Vec3& center, float radius,
                             SceneObject* struck) {
    AlertAround(NoiseKind::Blast, center, kBlastAlertRadius);
    BlastParticle(center);
    Blast b;
    b.kind = kind;
    b.center = center;
    b.radius = radius;
    b.struck = struck;
    b.shooter = PlayerTransform();
    CombatTargets::BlastAt(b);
}

}  // namespace tf
