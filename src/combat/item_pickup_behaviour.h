#pragma once
// Picking things up, on the player. Standing in an item's trigger shows a prompt and the
// pick-up button; pressing it (or holding X) plays the pick-up clip, moves the item onto the
// player and removes it a second later. A weapon joins the carried list, or replaces the
// weapon in hand when the list is full (the old one drops in front of the player); an
// ammunition box resets every carried weapon's reserve; a health pack refills the bar.
#include <string>

#include "combat/items_base.h"
#include "platform/core/reflect.h"

namespace tf {

class UiText;
class WeaponManager;
struct WeaponReferenceBase;

class ItemPickupBehaviour : public Behaviour {
public:
    static inline Ref<ItemPickupBehaviour> Instance;

    static constexpr int kResetReserve = 30;  // what an ammunition box leaves in each reserve
    static constexpr int kResetMaxAmmo = 60;
    static constexpr float kRemoveDelay = 1;  // s until a taken item is destroyed
    static constexpr float kWeaponShowDelay = 1.3f;

    Ref<ItemsBase> itemToPickup;  // the item whose volume the player is in
    Ref<WeaponManager> wm;
    Ref<UiText> UItext;     // the prompt
    bool initItem = false;  // the prompt is prepared for the current item
    Ref<WeaponItem> wpToPickup;
    Ref<AmmoItem> amItemToPick;
    Ref<HealthItem> healthItemToPick;
    WeaponReferenceBase* targetWeapon = nullptr;  // the last weapon picked up
    Ref<SceneObject> pickupButton;  // the on-screen button (from the crosshair registry)

    void OnStart() override;
    void OnFrame() override;

    void CheckItemType();
    void ActualPickup();
    void WeaponActualPickup();
    void AmmoItemActualPickup();
    void HealthActualPickup();
    // The watch-advert reward: every carried reserve to 30 (cap 60).
    void WatchAdd_Pickup();
    void DestroyPickedWeaponObj();
    void DestroyAmItemToPick();
    void DestroyHealthItem();
    void ActiveWeapon();

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<ItemPickupBehaviour>& t);

private:
    void ResetReserves();
    void TakeItem(SceneObject& item);
    void ShowPrompt(bool on);
    Ref<SceneObject> weaponItemObj_, ammoItemObj_, healthItemObj_;
    Ref<ItemsBase> preparedItem_;  // the item initItem was set for
};

}  // namespace tf
