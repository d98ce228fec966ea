#pragma once
// The weapon screen: six weapons one at a time with their stat bars. Slot 0 is always free;
// each other slot is freed by completing a mission and can be taken before that by paying its
// price, charged again at every start while the slot is still locked. A start also spends a
// third of the battery. Select writes the weapon for the gameplay scene and shows the loading
// object, plus the difficulty panel until a difficulty was chosen once.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class Button_Which_Show_Weapon_OneByOne : public Behaviour {
public:
    // The slot shown, 0..5; WeaponInfo reads it every frame.
    static inline int CounterForWeapon = 0;

    std::vector<Ref<SceneObject>> Weapon;        // display model per slot
    std::vector<Ref<SceneObject>> WeaponInHand;  // the menu character's weapon per slot
    std::vector<Ref<SceneObject>> WeaponLabels;  // the name plate per slot (may be empty)
    Ref<SceneObject> Loading;                    // shown when a mission starts
    Ref<SceneObject> RechargeBatteryPanel;       // battery too low
    Ref<SceneObject> RewardVideoPanel;           // a locked slot that cannot be paid
    Ref<SceneObject> PlayerWeaponHolder;         // hidden when the mission starts
    Ref<SceneObject> LockText;                   // the lock label (with a Text)
    // Below this the battery cannot pay a start.
    static constexpr float kLowBattery = 0.1f;

    void NextButton();
    void PreviousButton();
    void SelectButton();
    void LoadLevelFunc();
    void ShowRewardVideoPanel();
    // The coin offer's close button.
    void HideRewardVideoPanel();
    void Weapon1Active() { ShowSlot(0); }
    void Weapon2Active() { ShowSlot(1); }
    void Weapon3Active() { ShowSlot(2); }
    void Weapon4Active() { ShowSlot(3); }
    void Weapon5Active() { ShowSlot(4); }
    void Weapon6Active() { ShowSlot(5); }

    // Whether a start was accepted since the screen was last shown (a second Select in the
    // same visit, even in the same frame, is ignored: one start is charged once).
    bool started() const { return started_; }

    void OnCreate() override;
    void OnEnable() override;

    static void ResetStatics() { CounterForWeapon = 0; }
    static void Describe(TypeInfo<Button_Which_Show_Weapon_OneByOne>& t);

private:
    void ShowSlot(int slot);
    void AfterArrow();
    bool started_ = false;
};

}  // namespace tf
