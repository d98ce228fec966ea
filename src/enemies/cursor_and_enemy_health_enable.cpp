/*
 * Shows the player what the weapon is pointing at: while aiming, each frame casts a ray, resolves
 * the hit to a living enemy, tints the crosshair and shows that enemy's health bar. Target is the
 * enemy whose bar DisableTarget will hide; PrevTarget tells MainFunc whether the aim stayed on one
 * enemy or moved to another. Losing the enemy starts a delayed hide, and finding one again cancels
 * it.
 */
#include "enemies/cursor_and_enemy_health_enable.h"

#include "combat/handle_shooting.h"
#include "combat/weapon_manager.h"
#include "enemies/enemy_health.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "player/crosshair.h"
#include "player/input_handler.h"
#include "player/state_manager.h"

namespace tf {

namespace {
const Color kRed{1, 0.1f, 0.08f, 1};
const Color kWhite{1, 1, 1, 1};

// A disabled EnemyHealth counts as dead. A null root gives null, so callers can pass a lookup
// result straight in.
EnemyHealth* LivingHealth(SceneObject* root) {
    auto* h = root ? root->GetComponent<EnemyHealth>() : nullptr;
    return h && h->enabled() ? h : nullptr;
}
}  // namespace

void CursorAndEnemyHealthEnable::OnStart() {
    Instance = this;
    Current = this;
    // References that are already set win; only the empty ones are looked up on this object.
    if (!states) states = GetComponent<StateManager>();
    if (!handleShooting) handleShooting = GetComponent<HandleShooting>();
    if (!weaponManager) weaponManager = GetComponent<WeaponManager>();
    if (!cameraObj)
        if (auto* input = GetComponent<InputHandler>())
            if (SceneObject* cam = input->sniperValues.SniperCameraObj.get())
                cameraObj = cam->GetComponent<Camera>();
}

void CursorAndEnemyHealthEnable::OnFrame() {
    if (states && states->aiming) MainFunc();
}

// Returns false both when nothing is hit and when no ray can be built, so `out` is meaningful only
// after true.
bool CursorAndEnemyHealthEnable::AimRay(RaycastHit& out) const {
    const WeaponManager* w = weaponManager.get();
    // The scope looks along its own camera, so the ray starts at the centre of that view. Without
    // a camera the sniper falls through to the muzzle ray used by the other weapons.
    if (w && w->CurrentWeaponID() == "Sniper" && cameraObj) {
        const ViewRay ray = cameraObj->ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
        return Physics::Raycast(ray.origin, ray.direction, out);
    }
    const HandleShooting* s = handleShooting.get();
    if (!s || !s->bulletSpawnPoint || !states) return false;
    const Vec3 from = s->bulletSpawnPoint->position();
    const Vec3 dir = states->lookHitPosition - from;
    // With the look point practically on the muzzle (closer than 0.00001 units) there is no usable
    // direction to cast along.
    if (glm::dot(dir, dir) < 1e-10f) return false;
    return Physics::Raycast(from, dir, out);
}

// Maps whatever collider object was hit to the root of its soldier, or to null if it belongs to no
// living enemy. Callers can therefore compare results directly, whichever part of the body was
// struck.
SceneObject* CursorAndEnemyHealthEnable::EnemyUnderAim(SceneObject* o) {
    if (!o) return nullptr;
    if (o->CompareTag("Head")) {
        Transform* t = &o->transform();
        // Climbs a fixed number of parents from the head bone. If the hierarchy is shorter than
        // that, t becomes null and the hit is rejected.
        for (int i = 0; i < kHeadDepth && t; ++i) t = t->parent();
        o = t ? &t->object() : nullptr;
        if (!o || !o->CompareTag("Enemy")) return nullptr;
    } else if (!o->CompareTag("Enemy")) {
        // The soldier's other volumes (its blocker, its flanks) hang right below its root.
        Transform* parent = o->transform().parent();
        if (!parent || !parent->object().CompareTag("Enemy")) return nullptr;
        o = &parent->object();
    }
    // A body keeps its tag for a moment after the kill; its health is switched off at once.
    return LivingHealth(o) ? o : nullptr;
}

void CursorAndEnemyHealthEnable::MainFunc() {
    // A ray that meets nothing leaves the tint, the bar and any pending hide as they were.
    if (!AimRay(hit)) return;
    if (SceneObject* enemy = EnemyUnderAim(hit.object())) {
        RedCursor();
        Target = enemy;
        // Back on the same enemy before the delay ran out: the pending hide is dropped and the bar
        // stays up.
        if (PrevTarget && PrevTarget.get() == enemy) {
            Cancel("DisableTarget");
        } else if (EnemyHealth* prev =
                       PrevTarget ? PrevTarget->GetComponent<EnemyHealth>() : nullptr) {
            prev->HideBar();  // straight from one enemy to another: one bar at a time
            // DisableTarget acts on Target, which is already the new enemy, so a hide left pending
            // from the old one would take down the wrong bar.
            Cancel("DisableTarget");
        }
        PrevTarget = enemy;
        // The bar's parent is what gets activated, so everything grouped under it appears
        // together.
        if (EnemyHealth* h = LivingHealth(enemy); h && h->HealthBar)
            if (Transform* bar = h->HealthBar->transform().parent()) bar->object().SetActive(true);
        return;
    }
    WhiteCursor();
    // This runs on every frame spent off the enemy. The check lets the delay count from the first
    // of them, with no further hide scheduled while one is pending.
    if (Target && Target->GetComponent<EnemyHealth>() && !IsScheduled("DisableTarget"))
        Schedule("DisableTarget", kBarLinger);
}

// Colours the images on the crosshair's direct children and keeps each image's own alpha, so a
// fade in progress is not overwritten. An assigned Cursor takes precedence over the shared
// Crosshair.
void CursorAndEnemyHealthEnable::Tint(const Color& c) {
    SceneObject* cursor = Cursor ? Cursor.get() : Crosshair::ThisRef.get();
    if (!cursor) return;
    Transform& t = cursor->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* img = t.GetChild(i)->object().GetComponent<UiImage>())
            img->color = Color{c.r, c.g, c.b, img->color.a};
}

void CursorAndEnemyHealthEnable::RedCursor() { Tint(kRed); }
void CursorAndEnemyHealthEnable::WhiteCursor() { Tint(kWhite); }

// The target may have gone during the delay, so it is checked again before its bar is hidden.
void CursorAndEnemyHealthEnable::DisableTarget() {
    if (!Target) return;
    if (auto* h = Target->GetComponent<EnemyHealth>()) h->HideBar();
}

void CursorAndEnemyHealthEnable::Describe(TypeInfo<CursorAndEnemyHealthEnable>& t) {
    t.Field("Cursor", &CursorAndEnemyHealthEnable::Cursor)
        .Field("cameraObj", &CursorAndEnemyHealthEnable::cameraObj)
        .Operation("MainFunc", &CursorAndEnemyHealthEnable::MainFunc)
        .Operation("RedCursor", &CursorAndEnemyHealthEnable::RedCursor)
        .Operation("WhiteCursor", &CursorAndEnemyHealthEnable::WhiteCursor)
        .Operation("DisableTarget", &CursorAndEnemyHealthEnable::DisableTarget);
}

}  // namespace tf
