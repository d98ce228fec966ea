#pragma once
// The objects the three special missions switch (sniper: mission 3, machine gun: mission 5,
// silenced weapon: mission 9). Plain records authored on GameManager. Every object in a
// DisableCollider list is expected to carry a mesh collider.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

struct SniperLevel_EnablingDisablingObj {
    std::vector<Ref<SceneObject>> Enable;           // switched on
    std::vector<Ref<SceneObject>> Disable;          // switched off
    std::vector<Ref<SceneObject>> DisableCollider;  // their mesh colliders are disabled
    Ref<SceneObject> JoyStickObj;                   // the movement joystick, destroyed after 2 s
    Ref<SceneObject> WalkOrRun;                     // the walk/run button, destroyed after 2 s

    static void Describe(TypeInfo<SniperLevel_EnablingDisablingObj>& t) {
        using R = SniperLevel_EnablingDisablingObj;
        t.Field("Enable", &R::Enable)
            .Field("Disable", &R::Disable)
            .Field("DisableCollider", &R::DisableCollider)
            .Field("JoyStickObj", &R::JoyStickObj)
            .Field("WalkOrRun", &R::WalkOrRun);
    }
};

struct MachineLevel_EnablingDisablingObj {
    std::vector<Ref<SceneObject>> Enable;
    std::vector<Ref<SceneObject>> Disable;
    std::vector<Ref<SceneObject>> DisableCollider;
    Ref<SceneObject> MainCameraObj;  // carries the main camera

    static void Describe(TypeInfo<MachineLevel_EnablingDisablingObj>& t) {
        using R = MachineLevel_EnablingDisablingObj;
        t.Field("Enable", &R::Enable)
            .Field("Disable", &R::Disable)
            .Field("DisableCollider", &R::DisableCollider)
            .Field("MainCameraObj", &R::MainCameraObj);
    }
};

struct SilenceWeaponLevel_EnablingDisablingObj {
    std::vector<Ref<SceneObject>> Disable;

    static void Describe(TypeInfo<SilenceWeaponLevel_EnablingDisablingObj>& t) {
        t.Field("Disable", &SilenceWeaponLevel_EnablingDisablingObj::Disable);
    }
};

}  // namespace tf
