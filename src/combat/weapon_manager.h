#pragma once
// The player's weapon inventory, a sibling of StateManager on the player's root. It holds
// every weapon record the player can ever hold (Weapons, positions 0 to 7 addressed by code),
// builds at mission start the short list actually carried (position 3, always, plus the
// weapon chosen in the shop), puts one in the player's hands and switches on request.
// Switching rebinds the hand and elbow IK targets, the shooting component's magazine, fire
// rate, spawn points and muzzle, the gun sound, the animation type, the camera's shoulder
// offset, the HUD counter and the weapon icon.
//
// The carried list and the weapon in hand point into Weapons (or at `unarmed`): a record's
// magazine and reserve are shared by every user and survive switching away and back. Weapons
// is authored and never resized at run time, so the pointers stay valid.
#include <string>
#include <vector>

#include "combat/weapon_reference_base.h"
#include "platform/core/reflect.h"
#include "player/weapon_inventory.h"

namespace tf {

class CharacterAudioManager;
class HandleShooting;
class IKHandler;
class StateManager;
class UiText;

class WeaponManager : public WeaponInventory {
public:
    // The last one initialised; absent before any Init().
    static inline Ref<WeaponManager> Instance;

    static constexpr int kAlwaysCarried = 3;  // position in Weapons
    // The weapon a special mission puts in hand (a weaponID: "Sniper", "MG", "Silenced"), set by
    // the mission bootstrap before the player starts and taken by the next Init(). Empty: the
    // carried list is the shop's. Set: it is the one weapon carried (pickups may add more), so
    // it is in hand whatever the shop chose, and the bootstrap's next-weapon request keeps it.
    static inline std::string MissionWeapon;
    static constexpr float kSniperOpenDelay = 0.6f;   // s, after switching to the rifle
    static constexpr float kSwitchRearmDelay = 0.2f;  // s, after the "Switch" button is let go

    bool startUnarmed = false;
    int maxWeapons = 2;  // carried-list capacity used by weapon pickups
    std::vector<WeaponReferenceBase*> AvailableWeapons;  // carried, in order; into Weapons
    int weaponIndex = 0;                       // position of the weapon in hand in AvailableWeapons
    std::vector<WeaponReferenceBase> Weapons;  // every record; authored
    WeaponReferenceBase* currentWeapon = nullptr;  // a record of Weapons, `unarmed`, or none
    Ref<IKHandler> ikHandler;
    Ref<HandleShooting> handleShooting;
    Ref<CharacterAudioManager> audioManager;
    Ref<StateManager> states;
    WeaponReferenceBase unarmed;                   // the empty-hands record
    int counter = 0;                               // cycling position used by the switch inputs
    bool switchWeapon = true;                      // the direct switch is armed
    Ref<UiText> CanvasWeaponText;                  // HUD ammunition counter; may be absent
    Ref<SceneObject> CanvasWeaponImage;            // HUD icon group, children named by weaponID
    Ref<SceneObject> CameraHolderForWeaponOffset;  // carries the rig's FreeCameraLook

    // Driven by the hub (through WeaponInventory).
    void Init() override;
    void Tick() override;
    const std::string& HeldWeaponID() const override {
        static const std::string kNone;
        return currentWeapon ? currentWeapon->weaponID : kNone;
    }

    void SwitchWeapon(int desiredIndex);
    void SwitchWeaponWithTargetWeapon(WeaponReferenceBase* targetWeapon);
    // The first record of Weapons with that ID, or null.
    WeaponReferenceBase* ReturnWeaponWithID(const std::string& weaponID);
    // The record in hand, or null when none.
    WeaponReferenceBase* ReturnCurrentWeapon() const { return currentWeapon; }
    // The weaponID in hand, "" when none.
    std::string CurrentWeaponID() const { return currentWeapon ? currentWeapon->weaponID : ""; }
    void UpdateCanvasBullets();
    void CloseAllWeapons();
    void CurrentHolsterWeaponDeactive();
    void WeaponChangeAnimation();
    void SniperOn();
    void SniperOff();
    void SwitchButton() { switchWeapon = true; }
    // Writes "cur/reserve" of the weapon in hand into the HUD counter (no allocation).
    void RefreshCounter();
    // Shows exactly the icon named `weaponID` under the icon group.
    void ShowIcon(const std::string& weaponID);
    // Whether `w` is in the carried list.
    bool IsCarried(const WeaponReferenceBase* w) const;

    // The position in Weapons that a "WeaponSelectedIndex" value adds, or -1 for none.
    static int PositionForSelectedIndex(int selectedIndex);

    void OnFrame() override;

    static void ResetStatics() {
        Instance.reset();
        MissionWeapon.clear();
    }
    static void Describe(TypeInfo<WeaponManager>& t);

private:
    // Presses seen in a frame without a physics step wait for the next step, and a frame
    // with two steps counts a press once (as the input mapping does).
    struct Presses {
        bool switchDown = false, switchUp = false, hDown = false;
    };
    Presses pending_;
    long lastStepFrame_ = -1;
    Presses TakePresses();
    void AdvanceCounter();
    void ApplyCameraOffset(int desiredIndex);
};

// Writes "cur/reserve" into `out` (at least 24 chars) and returns its length.
int FormatAmmo(char* out, int cur, int reserve);

}  // namespace tf
