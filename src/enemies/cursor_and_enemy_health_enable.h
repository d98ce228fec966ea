#pragma once
// What lies under the player's aim: while aiming, a ray along the shot (or through the centre of
// the sniper scope) finds what the player points at; over a living enemy the aim cursor turns
// red and that enemy's health bar shows, and the bar goes 0.15 s after the aim leaves it (coming
// back sooner keeps it up without a flicker).
//
// The input mapping (in the player library, below this one) reaches it through the player's
// TargetMarking interface when aiming stops: this one registers itself there when it starts.
#include "platform/core/reflect.h"
#include "platform/physics/physics_types.h"
#include "player/target_marking.h"

namespace tf {

class StateManager;
class HandleShooting;
class WeaponManager;
class Camera;
class EnemyHealth;

class CursorAndEnemyHealthEnable : public TargetMarking {
public:
    static constexpr float kBarLinger = 0.15f;  // s the bar stays after the aim leaves
    static constexpr int kHeadDepth = 7;        // a head volume sits this far below its root

    // The last one started; absent in scenes without target marking.
    static inline Ref<CursorAndEnemyHealthEnable> Instance;

    Ref<StateManager> states;
    RaycastHit hit;
    Ref<SceneObject> Target;      // the enemy whose bar is shown
    Ref<SceneObject> PrevTarget;  // the previous Target
    Ref<HandleShooting> handleShooting;
    Ref<SceneObject> Cursor;  // the aim cursor; the crosshair group when absent
    Ref<Camera> cameraObj;    // the sniper scope's camera
    Ref<WeaponManager> weaponManager;

    void OnStart() override;
    void OnFrame() override;

    // One aim test (the frame's work while aiming).
    void MainFunc();
    void RedCursor();
    void WhiteCursor() override;
    void DisableTarget() override;

    // The enemy root an aim hit stands for, or nullptr: a living soldier hit on its body
    // (tagged "Enemy"), one of the volumes right below it, or its head (tagged "Head", seven
    // levels below).
    static SceneObject* EnemyUnderAim(SceneObject* hitObject);

    static void ResetStatics() {
        Instance.reset();
        TargetMarking::ResetStatics();
    }
    static void Describe(TypeInfo<CursorAndEnemyHealthEnable>& t);

private:
    void Tint(const Color& c);
    bool AimRay(RaycastHit& out) const;
};

}  // namespace tf
