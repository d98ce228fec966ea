#pragma once
// The stealth takedown on the player. For now only what the camera rig reads exists: whether a
// takedown runs, whether it turns the camera itself, and the turn toward the victim. Choosing a
// victim, the approach and the kill come with the rest of the combat work.
#include "platform/core/reflect.h"

namespace tf {

class StealthKill : public Behaviour {
public:
    // The last one started; absent before any started (scenes without a takedown).
    static inline Ref<StealthKill> Instance;

    bool Stealthkill = false;    // a takedown is in progress: look input is ignored
    bool CameraRot = false;      // the takedown turns the camera rig (CameraRotateFunc)
    bool BeforeStealth = false;  // the player is still walking up to the victim
    // The chosen victim's back marker; its child 0 is looked at once the player has arrived.
    // Absent when no victim is chosen.
    Ref<SceneObject> EnemyPosition;
    // The camera rig CameraRotateFunc turns. The rig hands itself over before each call;
    // absent until then.
    Ref<Transform> cameraRig;

    void OnStart() override { Instance = this; }

    // Turns the camera rig to look at the marker while the player walks up to it, at the
    // marker's child 0 afterwards. Nothing without a marker or a rig.
    void CameraRotateFunc();

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<StealthKill>& t) {
        t.Field("Stealthkill", &StealthKill::Stealthkill)
            .Field("CameraRot", &StealthKill::CameraRot)
            .Field("BeforeStealth", &StealthKill::BeforeStealth)
            .Field("EnemyPosition", &StealthKill::EnemyPosition)
            .Operation("CameraRotateFunc", &StealthKill::CameraRotateFunc);
    }
};

}  // namespace tf
