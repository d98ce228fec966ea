#pragma once
// The objects the three special missions switch (sniper: mission 3, machine gun: mission 5,
// silenced weapon: mission 9). Plain records authored on GameManager. Every object in a
// DisableCollider list is expected to carry a mesh collider. Each mode names the weapon it
// puts in hand (Weapon): the carried list is made so that its next-weapon request reaches it.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

struct SniperLevel_EnablingDisablingObj {
    std::vector<Ref<SceneObject>> Enable;           // switched on
    std::vector<Ref<SceneObject>> Disable;          // switched off
    std::vector<Ref<SceneObject>> DisableCollider;  // their mesh colliders are disabled
    Ref<SceneObject> JoyStickObj;                   // the movement joystick, destroyed after 2 s
    Ref<SceneObject> WalkOrRun;                     // the walk/run button, destroyed after 2 s
    std::string Weapon = "Sniper";                  // the weapon the mode puts in hand

    static void Describe(TypeInfo<SniperLevel_EnablingDisablingObj>& t) {
        using R = SniperLevel_EnablingDisablingObj;
        t.Field("Enable", &R::Enable)
            .Field("Disable", &R::Disable)
            .Field("DisableCollider", &R::DisableCollider)
            .Field("JoyStickObj", &R::JoyStickObj)
            .Field("WalkOrRun", &R::WalkOrRun)
            .Field("Weapon", &R::Weapon);
    }
};

struct MachineLevel_EnablingDisablingObj {
    std::vector<Ref<SceneObject>> Enable;
    std::vector<Ref<SceneObject>> Disable;
    std::vector<Ref<SceneObject>> DisableCollider;
    Ref<SceneObject> MainCameraObj;  // carries the main camera
    std::string Weapon = "MG";       // the weapon the mode puts in hand

    static void Describe(TypeInfo<MachineLevel_EnablingDisablingObj>& t) {
        using R = MachineLevel_EnablingDisablingObj;
        t.Field("Enable", &R::Enable)
            .Field("Disable", &R::Disable)
            .Field("DisableCollider", &R::DisableCollider)
            .Field("MainCameraObj", &R::MainCameraObj)
            .Field("Weapon", &R::Weapon);
    }
};

struct SilenceWeaponLevel_EnablingDisablingObj {
    std::vector<Ref<SceneObject>> Disable;
    std::string Weapon = "Silenced";  // the weapon the mode puts in hand

    static void Describe(TypeInfo<SilenceWeaponLevel_EnablingDisablingObj>& t) {
        t.Field("Disable", &SilenceWeaponLevel_EnablingDisablingObj::Disable)
            .Field("Weapon", &SilenceWeaponLevel_EnablingDisablingObj::Weapon);
    }
};

}  // namespace tf
