/*
 * Prepares the item the player stands at, prompts for it and takes it on a key or button press.
 * Each frame CheckItemType runs first and turns itemToPickup into a typed reference, which
 * ActualPickup then uses, so an item can be taken in the frame it appears. A taken item loses its
 * typed reference at once but exists until a scheduled operation destroys it and clears
 * itemToPickup; the next check then hides the prompt. Weapons join the carried list or replace the
 * one in hand, ammunition resets the reserves and health goes to PlayerHealth.
 */
#include "combat/item_pickup_behaviour.h"

#include "combat/player_health.h"
#include "combat/weapon_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui_text.h"
#include "player/button_controller.h"
#include "player/crosshair_manager.h"
#include "player/handle_animations.h"

namespace tf {

void ItemPickupBehaviour::Describe(TypeInfo<ItemPickupBehaviour>& t) {
    using P = ItemPickupBehaviour;
    // Schedule calls use these operation names, so the strings have to agree.
    t.Field("itemToPickup", &P::itemToPickup)
        .Field("UItext", &P::UItext)
        .Field("initItem", &P::initItem)
        .Field("pickupButton", &P::pickupButton)
        .Operation("WatchAdd_Pickup", &P::WatchAdd_Pickup)
        .Operation("DestroyPickedWeaponObj", &P::DestroyPickedWeaponObj)
        .Operation("DestroyAmItemToPick", &P::DestroyAmItemToPick)
        .Operation("DestroyHealthItem", &P::DestroyHealthItem)
        .Operation("ActiveWeapon", &P::ActiveWeapon);
}

void ItemPickupBehaviour::OnStart() {
    Instance = this;
    wm = GetComponent<WeaponManager>();
    if (CrosshairManager* c = CrosshairManager::GetInstance()) {
        // The manager's references replace the ones set on this component, but only where it has
        // them.
        if (c->pickItemsText) UItext = c->pickItemsText;
        if (c->PickUpWeaponButton) pickupButton = c->PickUpWeaponButton;
    }
    ShowPrompt(false);
}

void ItemPickupBehaviour::OnFrame() {
    CheckItemType();
    ActualPickup();
}

void ItemPickupBehaviour::ShowPrompt(bool on) {
    if (UItext) UItext->object().SetActive(on);
    if (pickupButton) pickupButton->SetActive(on);
}

void ItemPickupBehaviour::CheckItemType() {
    // Stepping from one item's volume straight into another's prepares the new one.
    if (itemToPickup && initItem && itemToPickup.get() != preparedItem_.get()) initItem = false;
    if (itemToPickup && !initItem) {
        // Remembered so that a change of item can be told from standing in the same one; initItem
        // alone cannot show it.
        preparedItem_ = itemToPickup;
        ShowPrompt(true);
        SceneObject& item = itemToPickup->object();
        switch (itemToPickup->itemType) {
            case ItemType::weapon: {
                wpToPickup = item.GetComponent<WeaponItem>();
                weaponItemObj_ = &item;
                if (UItext && wpToPickup && wm) {
                    // With maxWeapons 2, one carried weapon leaves room and two turn the prompt
                    // into a switch.
                    const bool room =
                        static_cast<int>(wm->AvailableWeapons.size()) < wm->maxWeapons;
                    const WeaponReferenceBase* inHand = wm->ReturnCurrentWeapon();
                    UItext->text = room ? "Press Pick Up Button to Pick up" + wpToPickup->weaponId
                                        : "Press Pick Up Button to Switch" +
                                              (inHand ? inHand->weaponID : std::string()) +
                                              " with " + wpToPickup->weaponId;
                }
                break;
            }
            case ItemType::health:
                healthItemToPick = item.GetComponent<HealthItem>();
                healthItemObj_ = &item;
                break;
            case ItemType::ammo:
                amItemToPick = item.GetComponent<AmmoItem>();
                ammoItemObj_ = &item;
                break;
        }
        initItem = true;
    }
    // Reached when itemToPickup has gone empty: ammunition and health are disarmed, so a later
    // press takes neither.
    if (!itemToPickup && initItem) {
        initItem = false;
        if (!weaponItemObj_) wpToPickup.reset();  // an armed weapon stays armed while it exists
        amItemToPick.reset();
        healthItemToPick.reset();
        ShowPrompt(false);
    }
}

void ItemPickupBehaviour::ActualPickup() {
    // The key counts for as long as it is held, while the button's flag lasts until it is cleared
    // below, after all three kinds have been tried.
    if (!Input::GetKey("X") && !ButtonController::PickUpWeapon) return;
    if (AnimationController* anim = HandleAnimations::FindPlayerController(object()))
        anim->Play("Pickup");
    WeaponActualPickup();
    AmmoItemActualPickup();
    HealthActualPickup();
    ButtonController::PickUpWeapon = false;
}

void ItemPickupBehaviour::TakeItem(SceneObject& item) {
    // As a child of the player, the item moves along, 0.7 ahead, until it is destroyed.
    item.transform().SetParent(&transform(), false);
    item.transform().SetLocalPosition(Vec3(0, 0, 0.7f));
}

void ItemPickupBehaviour::WeaponActualPickup() {
    if (wpToPickup && wm && weaponItemObj_) {
        targetWeapon = wm->ReturnWeaponWithID(wpToPickup->weaponId);
        // A weapon already carried is not carried twice.
        if (targetWeapon && !wm->IsCarried(targetWeapon)) {
            // Added before the limit is tested: with a maximum of 2 and two carried, the list
            // grows to 3, the weapon in hand is removed and 2 remain.
            wm->AvailableWeapons.push_back(targetWeapon);
            if (static_cast<int>(wm->AvailableWeapons.size()) > wm->maxWeapons) {
                // Read before the switch, while it is still the weapon being given up.
                WeaponReferenceBase* old = wm->ReturnCurrentWeapon();
                wm->CurrentHolsterWeaponDeactive();
                auto& list = wm->AvailableWeapons;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (*it == old) {
                        list.erase(it);
                        // The erase invalidates the iterator, so the loop has to end here.
                        break;
                    }
                wm->SwitchWeaponWithTargetWeapon(targetWeapon);
                if (old && old->pickablePrefab) {
                    Log("Dropped ", old->pickablePrefab->name());
                    // Two units ahead of the player and one up.
                    const Vec3 at =
                        transform().position() + transform().forward() * 2.0f + Vec3(0, 1, 0);
                    scene().Spawn(*old->pickablePrefab, at, Quat(1, 0, 0, 0));
                }
                wm->counter += 1;
            }
        }
        TakeItem(*weaponItemObj_);
        Schedule("DestroyPickedWeaponObj", kRemoveDelay);
        // Taken once: holding X must not add the same item again every frame until it goes.
        wpToPickup.reset();
    }
    if (targetWeapon) {
        // Hidden for the pick-up clip; ActiveWeapon brings it back after kWeaponShowDelay if it is
        // the one in hand.
        if (targetWeapon->weaponModel) targetWeapon->weaponModel->SetActive(false);
        Schedule("ActiveWeapon", kWeaponShowDelay);
    }
}

void ItemPickupBehaviour::ResetReserves() {
    if (!wm) return;
    // Sets the reserve instead of adding to it, on every carried weapon and not just the one in
    // hand; the ammunition item and WatchAdd_Pickup both come through here.
    for (WeaponReferenceBase* w : wm->AvailableWeapons) {
        w->carryingAmmo = kResetReserve;
        w->maxAmmo = kResetMaxAmmo;
    }
    wm->UpdateCanvasBullets();
}

void ItemPickupBehaviour::AmmoItemActualPickup() {
    if (!amItemToPick || !ammoItemObj_) return;
    ResetReserves();
    TakeItem(*ammoItemObj_);
    Schedule("DestroyAmItemToPick", kRemoveDelay);
    amItemToPick.reset();
}

void ItemPickupBehaviour::HealthActualPickup() {
    if (!healthItemToPick || !healthItemObj_) return;
    if (auto* health = GetComponent<PlayerHealth>())
        health->AddHealth(healthItemToPick->HealthFill);
    TakeItem(*healthItemObj_);
    Schedule("DestroyHealthItem", kRemoveDelay);
    healthItemToPick.reset();  // one pack, one refill, however long X is held
}

void ItemPickupBehaviour::WatchAdd_Pickup() { ResetReserves(); }

void ItemPickupBehaviour::DestroyPickedWeaponObj() {
    if (weaponItemObj_) scene().Destroy(*weaponItemObj_);
    weaponItemObj_.reset();
    wpToPickup.reset();
    // Emptying this sends the next CheckItemType into its leaving branch, which hides the prompt.
    itemToPickup.reset();
}

void ItemPickupBehaviour::DestroyAmItemToPick() {
    if (ammoItemObj_) scene().Destroy(*ammoItemObj_);
    ammoItemObj_.reset();
    amItemToPick.reset();
    itemToPickup.reset();
}

void ItemPickupBehaviour::DestroyHealthItem() {
    if (healthItemObj_) scene().Destroy(*healthItemObj_);
    // The object reference had to outlast the typed one, since this delayed call is what destroys
    // the item.
    healthItemObj_.reset();
    healthItemToPick.reset();
    itemToPickup.reset();
}

// Only the weapon in hand comes back: a weapon that joined the list without being switched
// to stays out of the hands (the pick-up clip hid nothing of it).
void ItemPickupBehaviour::ActiveWeapon() {
    if (!targetWeapon || !targetWeapon->weaponModel) return;
    if (wm && wm->ReturnCurrentWeapon() == targetWeapon) targetWeapon->weaponModel->SetActive(true);
}

}  // namespace tf
