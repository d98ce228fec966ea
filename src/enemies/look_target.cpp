/*
 * Each frame with the setting on, OnFrame runs one of two halves: WhileAiming casts the lock ray
 * and sets the shared lock state, NotAiming clears it and puts the marker and crosshair back. That
 * state is static, so the player code reading it through the TargetLock overrides and any static
 * caller see the same lock. The name in currentName is what ties the frames of one aim together.
 */
#include "enemies/look_target.h"

#include "combat/handle_shooting.h"
#include "core/preference_keys.h"
#include "enemies/cursor_and_enemy_health_enable.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "player/crosshair.h"
#include "player/state_manager.h"

namespace tf {

namespace {
// Depth first, a parent before its children; an inactive object ends the search of its whole
// branch.
MeshRenderer* FirstRenderer(Transform& t) {
    if (!t.object().activeSelf()) return nullptr;
    if (auto* r = t.object().GetComponent<MeshRenderer>()) return r;
    for (int i = 0; i < t.childCount(); ++i)
        if (MeshRenderer* r = FirstRenderer(*t.GetChild(i))) return r;
    return nullptr;
}
}  // namespace

void LookTarget::OnCreate() {
    TargetLockedRef = TargetLocked;
    aimingRef = aiming;
    Current = this;
    // A reference that is already set is kept; only an absent one is looked up on this object.
    if (!states) states = GetComponent<StateManager>();
    if (!handleShooting) handleShooting = GetComponent<HandleShooting>();
}

MeshRenderer* LookTarget::BodyRenderer(SceneObject* enemy) {
    if (!enemy) return nullptr;
    Transform* first = enemy->transform().GetChild(0);
    // A second child without a renderer does not end the search: the "Model" lookup below still
    // runs.
    if (Transform* second = first ? first->GetChild(1) : nullptr)
        if (auto* r = second->object().GetComponent<MeshRenderer>()) return r;
    Transform& root = enemy->transform();
    // Only direct children are compared, and the first "Model" decides, even when it holds no
    // active renderer.
    for (int i = 0; i < root.childCount(); ++i)
        if (root.GetChild(i)->object().name() == "Model") return FirstRenderer(*root.GetChild(i));
    return nullptr;
}

bool LookTarget::TargetOnScreen() const {
    const MeshRenderer* r = BodyRenderer(Target.get());
    return r && r->isVisible();
}

void LookTarget::OnFrame() {
    if (Read(pref::kAutoTarget) != pref::kFlagOn) return;
    if (states && states->aiming)
        WhileAiming();
    else
        NotAiming();
}

void LookTarget::WhileAiming() {
    const HandleShooting* s = handleShooting.get();
    if (!s || !states) return;
    // From the gun rather than the player's feet: a feet-level ray runs into the half cover
    // the player aims over.
    const Vec3 from =
        s->bulletSpawnPoint ? s->bulletSpawnPoint->position() : s->transform().position();
    const Vec3 dir = states->lookHitPosition - from;
    // The gun and the aimed point practically coincide, closer than 0.00001 units, so there is no
    // direction to cast along.
    if (glm::dot(dir, dir) < 1e-10f) return;
    // A miss returns without touching the lock, as do the other early returns here; clearing is
    // left to NotAiming, ReleaseLock and ResetStatics.
    if (!Physics::Raycast(from, dir, kLockRange, layermask, hit)) return;
    // Only a living soldier locks: a body keeps its tag for a moment after the kill.
    SceneObject* enemy = CursorAndEnemyHealthEnable::EnemyUnderAim(hit.object());
    if (!enemy) return;
    // The name is taken only while none is held, so sweeping the aim from a locked "A" onto "B"
    // fails the comparison below and leaves the lock on "A".
    if (currentName.empty()) {
        const MeshRenderer* body = BodyRenderer(enemy);
        if (body && body->isVisible()) currentName = enemy->name();
    }
    if (enemy->name() != currentName) return;
    Target = enemy;
    TargetLockedRef = aimingRef = true;
}

void LookTarget::NotAiming() {
    currentName.clear();
    // Covers a marker that is showing and one that was attached but is hidden; it leaves its
    // parent before it is switched off.
    if (TargetCursor && (TargetCursor->activeSelf() || !MakeItChild)) {
        TargetCursor->transform().SetParent(nullptr);
        TargetCursor->SetActive(false);
    }
    // Tested before the flags are reset below, so the crosshair is switched on once at release and
    // not on each later frame without aim.
    if (TargetLockedRef || !MakeItChild) Crosshair::EnableCursorImage();
    MakeItChild = true;
    TargetLockedRef = aimingRef = false;
}

void LookTarget::Describe(TypeInfo<LookTarget>& t) {
    t.Field("TargetCursor", &LookTarget::TargetCursor)
        .Field("TargetLocked", &LookTarget::TargetLocked)
        .Field("aiming", &LookTarget::aiming)
        .Field("layermask", &LookTarget::layermask);
}

}  // namespace tf
