#pragma once
// The stealth takedown on the player. For now only what the camera rig, the input mapping and
// the takedown button read exists: whether a takedown runs, whether it holds the movement
// input, whether it turns the camera itself, the turn toward the victim, and the objects the
// button shows and hides. Choosing a victim, the confirming ray, the approach and the kill come
// with the soldiers (they need soldiers to choose from: the takedown is built with them).
#include <vector>

#include "platform/core/reflect.h"
#include "player/takedown.h"

namespace tf {

class StealthKill : public Takedown {
public:
    // The last one started; absent before any started (scenes without a takedown).
    static inline Ref<StealthKill> Instance;

    bool Stealthkill = false;    // a takedown is in progress: look input is ignored
    bool CameraRot = false;      // the takedown turns the camera rig (CameraRotateFunc)
    bool BeforeStealth = false;  // the player is still walking up to the victim
    bool InputHandling = false;  // the input mapping holds the movement axes at 0
    // On-screen controls hidden while a takedown runs; entries may be absent.
    std::vector<Ref<SceneObject>> DisableButtonsDuringStealthKill;
    std::vector<Ref<SceneObject>> EnableWireGrip;  // the wire shown for a strangle
    Ref<SceneObject> EnableKnife;                  // the knife shown for a stab
    // The chosen victim's back marker; its child 0 is looked at once the player has arrived.
    // Absent when no victim is chosen.
    Ref<SceneObject> EnemyPosition;
    // The camera rig CameraRotateFunc turns. The rig hands itself over before each call;
    // absent until then.
    Ref<Transform> cameraRig;

    void OnStart() override {
        Instance = this;
        Current = this;
    }

    // Turns the camera rig to look at the marker while the player walks up to it, at the
    // marker's child 0 afterwards. Nothing without a marker or a rig.
    void CameraRotateFunc();
    // The confirming ray toward the victim, started by the takedown button. It comes with the
    // soldiers' work (no soldier to confirm yet); until then no takedown starts.
    void PlayerToEnemyRaycast() override {}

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
    static void Describe(TypeInfo<StealthKill>& t) {
        t.Field("Stealthkill", &StealthKill::Stealthkill)
            .Field("CameraRot", &StealthKill::CameraRot)
            .Field("BeforeStealth", &StealthKill::BeforeStealth)
            .Field("InputHandling", &StealthKill::InputHandling)
            .Field("DisableButtonsDuringStealthKill", &StealthKill::DisableButtonsDuringStealthKill)
            .Field("EnableWireGrip", &StealthKill::EnableWireGrip)
            .Field("EnableKnife", &StealthKill::EnableKnife)
            .Field("EnemyPosition", &StealthKill::EnemyPosition)
            .Operation("CameraRotateFunc", &StealthKill::CameraRotateFunc)
            .Operation("PlayerToEnemyRaycast", &StealthKill::PlayerToEnemyRaycast);
    }
};

}  // namespace tf
