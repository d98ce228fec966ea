#pragma once
// The silent takedown, on a child of the player's root that carries a trigger volume. The
// volume collects the back markers (EnemyBack) of soldiers close by; a marker inside a narrow
// cone ahead of the player is chosen, and while the player stands behind that soldier the
// takedown button shows. The button (or Space) casts the confirming ray; the player then walks
// up on their own, stabs or strangles, and the victim is taken out without a shot. A soldier
// that notices the player aborts it (DeactiveStealth).
//
// Timeline of a stab from the first arrival frame: 0 s weapon hidden, knife shown, "stabbing";
// 2.5 s the victim bleeds and falls, its gun dropped 0.3 s later; 3 s the player moves again;
// 3.5 s the kill counts, controls and weapon come back. A strangle: 0 s "Strangle"; 2.2 s the
// victim "being_strangled"; 3 s the player moves again; 9.2 s the kill counts.
#include <vector>

#include "platform/core/reflect.h"
#include "player/takedown.h"

namespace tf {

class InputHandler;
class ParticleSystem;
class StealthVictim;

class StealthKill : public Takedown {
public:
    static constexpr float kArriveDistance = 0.4f;
    static constexpr float kStrangleStateDistance = 1;
    static constexpr float kFinishSeconds = 3;
    static constexpr float kStrangleBlow = 2.2f, kStabBlow = 2.5f;
    static constexpr float kStabEnd = 1, kStrangleEnd = 7;
    static constexpr float kGunDrop = 0.3f, kGunLifetime = 10, kGunMass = 3;
    static constexpr float kAbortCleanup = 2;
    static constexpr float kChestHeight = 1;
    static constexpr int kSoldierLayer = 9, kAcceptedLayer = 2, kDeadBodyLayer = 16;

    // The last one started; absent before any started (scenes without a takedown).
    static inline Ref<StealthKill> Instance;

    Ref<InputHandler> inputHandler;  // on the parent, found at start
    bool Stealthkill = false;        // a takedown is in progress: look input is ignored
    bool CameraRot = false;          // the takedown turns the camera rig (CameraRotateFunc)
    bool BeforeStealth = false;      // the player is still walking up to the victim
    // The chosen victim's back marker; its child 0 is looked at once the player has arrived.
    // Absent when no victim is chosen.
    Ref<SceneObject> EnemyPosition;
    bool RunUpdate = false;  // a victim is chosen
    float PlayerSight = 30;  // half-angle of the selection cone, degrees
    // Back markers of soldiers within this of the takedown object are collected as if they
    // had entered its trigger volume, and dropped once farther (0: only the trigger volume).
    // Two triggers never report against each other when neither moves with a body, so the
    // volume alone would miss the markers.
    float collectRadius = 2.5f;
    std::vector<Ref<SceneObject>> EnemyStealthTarget;  // markers inside the volume
    Vec3 direction{0};              // toward the root of the last marker examined
    Ref<SceneObject> EnemyAddress;  // marker of the last victim reached
    bool ActiveStealthButton = true;
    bool InputHandling = false;  // the input mapping holds the movement axes at 0
    // On-screen controls hidden while a takedown runs; entries may be absent.
    std::vector<Ref<SceneObject>> DisableButtonsDuringStealthKill;
    std::vector<Ref<SceneObject>> EnableWireGrip;    // the wire shown for a strangle
    Ref<SceneObject> EnableKnife;                    // the knife shown for a stab
    std::vector<Ref<ParticleSystem>> BloodParticle;  // a stab's blood burst
    // The camera rig CameraRotateFunc turns. The rig hands itself over before each call;
    // absent until then.
    Ref<Transform> cameraRig;

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // A marker entered or left the volume (or the radius).
    void MarkerEntered(SceneObject& marker);
    void MarkerLeft(SceneObject& marker);

    // Turns the camera rig to look at the marker while the player walks up to it, at the
    // marker's child 0 afterwards. Nothing without a marker or a rig.
    void CameraRotateFunc();
    // The confirming ray toward the chosen victim; a hit on a soldier (layer 9 or 2) or on any
    // collider of the victim's own body starts the takedown. Nothing without a chosen victim;
    // nothing new while one runs. True when a takedown runs after it.
    bool PlayerToEnemyRaycast() override;
    // What the takedown button hid comes back when its ray started nothing.
    void TapStartedNothing() override;
    // Drops a killed soldier's marker from the candidates and destroys it.
    void RemoveKilledEnemeyFromTheList(SceneObject& root);
    // Aborts a takedown in progress.
    void DeactiveStealth();

    // The timed steps, scheduled by name.
    void PlayerAnimation() {}
    void PlayerAnimationEffect();
    void EnemyAnimation() { StrikeVictim(false); }
    void EnemyStabedAnimation() { StrikeVictim(true); }
    void ActiveWeapon();
    void DisableEnemyGun();
    void EnemyFieldOfViewDisable();
    void StealthFunc() { Stealthkill = false; }

    // ---- Takedown, as the player's camera rig, input mapping and takedown button read it.
    bool InProgress() const override { return Stealthkill; }
    bool HoldsMovementInput() const override { return InputHandling; }
    bool TurnsCamera() const override { return CameraRot; }
    void TurnCamera(Transform& rig) override {
        cameraRig = &rig;
        CameraRotateFunc();
    }
    const std::vector<Ref<SceneObject>>& ControlsHiddenDuringTakedown() const override {
        return DisableButtonsDuringStealthKill;
    }
    void ShowTakedownTool(bool wire) override;

    static void ResetStatics() {
        Instance.reset();
        Takedown::ResetStatics();
    }
    static void Describe(TypeInfo<StealthKill>& t);

private:
    Transform* playerRoot() const;
    void PlayPlayerState(const char* state);
    void ShowWeapon(bool on);
    void ShowButton(bool on);
    void StrikeVictim(bool stab);
    bool stabbing() const;
    static StealthVictim* VictimOf(SceneObject* marker);
    int Find(const SceneObject& marker) const;
    void Remove(int index);
    void CollectInRadius();
    void WalkToward(InputHandler& input, const Vec3& flatToMarker) const;
    void PutToolsAway();       // the knife and the wire hidden
    int lastRayLayer_ = -2;    // the layer the confirming ray last logged
    bool struck_ = false;      // this takedown's strike has started (PlayerAnimationEffect)
    bool blowLanded_ = false;  // this takedown's blow has landed (StrikeVictim)
};

}  // namespace tf
