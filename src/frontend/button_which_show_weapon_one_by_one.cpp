/*
 * Moves one static slot index around the weapon screen, shows the matching entry of three per-slot
 * lists and turns Select into a mission start. The arrows go through AfterArrow, which also sets
 * the lock label. SelectButton checks battery, range and coins before it stores anything;
 * LoadLevelFunc then charges the battery and brings up the difficulty panel or the loading object.
 * started_ blocks a second Select until OnEnable clears it.
 */
#include "frontend/button_which_show_weapon_one_by_one.h"

#include <cmath>

#include "core/preference_keys.h"
#include "frontend/canvas_panel_handler.h"
#include "frontend/menu_click.h"
#include "frontend/weapon_info.h"
#include "frontend/weapon_slots.h"
#include "missions/coin_balance.h"
#include "platform/core/log.h"
#include "platform/services/advert_service.h"
#include "platform/ui/ui_text.h"

namespace tf {

namespace {
// The banner shown while the mission loads.
constexpr int kStartBannerPlacement = 1;

// A NaN or infinite stored value reads as 0. Without this a NaN would pass the low-battery test,
// because NaN < 0.1 is false.
float Battery() {
    float b = Read(pref::kHealthBar);
    return std::isfinite(b) ? b : 0.0f;
}
}  // namespace

// The screen opens on the highest free slot, so the lock label can be hidden without a check.
void Button_Which_Show_Weapon_OneByOne::OnCreate() {
    SetShown(LockText.get(), false);
    CounterForWeapon = weapon_slots::HighestFree();
    ShowSlot(CounterForWeapon);
}

// The first showing returns at once, since started_ is still false. After a start, ShowSlot must
// run again because LoadLevelFunc hid the models of every slot.
void Button_Which_Show_Weapon_OneByOne::OnEnable() {
    // Back from a start that was not taken (the back button): the screen is live again.
    if (!started_) return;
    started_ = false;
    SetShown(PlayerWeaponHolder.get(), true);
    SetShown(Loading.get(), false);
    ShowSlot(CounterForWeapon);
}

void Button_Which_Show_Weapon_OneByOne::ShowSlot(int slot) {
    // Each list is walked by its own size, so a shorter or empty one is fine: a slot beyond its
    // end simply hides all its entries.
    for (std::size_t i = 0; i < Weapon.size(); ++i)
        SetShown(Weapon[i].get(), static_cast<int>(i) == slot);
    for (std::size_t i = 0; i < WeaponInHand.size(); ++i)
        SetShown(WeaponInHand[i].get(), static_cast<int>(i) == slot);
    for (std::size_t i = 0; i < WeaponLabels.size(); ++i)
        SetShown(WeaponLabels[i].get(), static_cast<int>(i) == slot);
}

void Button_Which_Show_Weapon_OneByOne::AfterArrow() {
    // Hidden first, so the early return for a free slot leaves no label from the slot before. Slot
    // 0 counts as free without asking IsFree.
    SetShown(LockText.get(), false);
    ShowSlot(CounterForWeapon);
    if (CounterForWeapon == 0 || weapon_slots::IsFree(CounterForWeapon)) return;
    SetShown(LockText.get(), true);
    if (UiText* t = LockText ? LockText->GetComponent<UiText>() : nullptr)
        t->SetText(weapon_slots::kSlots[static_cast<std::size_t>(CounterForWeapon)].lockLabel);
}

void Button_Which_Show_Weapon_OneByOne::NextButton() {
    MenuClick();
    WeaponInfo::Up = WeaponInfo::Down = false;
    MenuClick();
    // Wraps at the end: with six slots, 4 goes to 5, and 5 is greater than 4 and goes to 0.
    CounterForWeapon = CounterForWeapon > weapon_slots::kCount - 2 ? 0 : CounterForWeapon + 1;
    AfterArrow();
}

void Button_Which_Show_Weapon_OneByOne::PreviousButton() {
    MenuClick();
    WeaponInfo::Up = WeaponInfo::Down = false;
    MenuClick();
    // Wraps the other way: 3 goes to 2, and 0 goes to 5.
    CounterForWeapon = CounterForWeapon <= 0 ? weapon_slots::kCount - 1 : CounterForWeapon - 1;
    AfterArrow();
}

void Button_Which_Show_Weapon_OneByOne::SelectButton() {
    if (started_) return;
    // Tested before the coins, so a player with too little battery is not charged for a locked
    // weapon.
    if (Battery() < kLowBattery) {
        SetShown(RechargeBatteryPanel.get(), true);
        return;
    }
    const int s = CounterForWeapon;
    // CounterForWeapon is a public static that other code can set, so it is checked before it
    // indexes kSlots.
    if (!weapon_slots::InRange(s)) {
        LogWarning(kGameLog, "weapon slot ", s, " is not on the weapon screen; nothing started");
        return;
    }
    const weapon_slots::Slot& slot = weapon_slots::kSlots[static_cast<std::size_t>(s)];
    if (!weapon_slots::IsFree(s)) {
        int coins = coin_balance::Read();
        // Having exactly the price is enough: at a price of 500, 499 coins open the offer and 500
        // leave 0.
        if (coins < slot.price) {
            ShowRewardVideoPanel();
            return;
        }
        Write(pref::kCoins, coins - slot.price);
    }
    // The stored index comes from the slot's table entry, not from its position on the screen.
    Write(pref::kWeaponSelectedIndex, slot.selectedIndex);
    LoadLevelFunc();
}

void Button_Which_Show_Weapon_OneByOne::LoadLevelFunc() {
    started_ = true;
    // Subtracts from the cleaned value, so a NaN in the store is not written back.
    Write(pref::kHealthBar, Battery() - pref::kBatteryPerMissionStart);
    SetShown(PlayerWeaponHolder.get(), false);
    MenuClick();
    for (auto& w : Weapon) SetShown(w.get(), false);
    for (auto& w : WeaponInHand) SetShown(w.get(), false);
    AdvertService& ads = AdvertService::Instance();
    ads.HideBanner();
    ads.ShowBanner(kStartBannerPlacement);
    // Until a difficulty was chosen once, its panel comes up instead of the loading object:
    // the loading object switches to the mission by itself, which would skip the choice. The
    // difficulty buttons show their own loading object and load the mission.
    CanvasPanelHandler* canvas = CanvasPanelHandler::Instance.get();
    // Without a canvas handler or its difficulty panel the start falls through to the loading
    // object, even when no difficulty was chosen yet.
    if (Read(pref::kFirstTime) == 0 && canvas && canvas->DifficultyLevel) {
        SetShown(canvas->DifficultyLevel.get(), true);
        return;
    }
    SetShown(Loading.get(), true);
}

void Button_Which_Show_Weapon_OneByOne::ShowRewardVideoPanel() {
    // SelectButton comes here when the coins fall short; neither coins nor started_ have changed
    // by then.
    SetShown(RewardVideoPanel.get(), true);
}

void Button_Which_Show_Weapon_OneByOne::HideRewardVideoPanel() {
    MenuClick();
    SetShown(RewardVideoPanel.get(), false);
}

void Button_Which_Show_Weapon_OneByOne::Describe(TypeInfo<Button_Which_Show_Weapon_OneByOne>& t) {
    using B = Button_Which_Show_Weapon_OneByOne;
    // CounterForWeapon is registered as a static, as it belongs to the class and not to one screen
    // object.
    t.Field("Weapon", &B::Weapon)
        .Field("WeaponInHand", &B::WeaponInHand)
        .Field("WeaponLabels", &B::WeaponLabels)
        .Field("Loading", &B::Loading)
        .Field("RechargeBatteryPanel", &B::RechargeBatteryPanel)
        .Field("RewardVideoPanel", &B::RewardVideoPanel)
        .Field("PlayerWeaponHolder", &B::PlayerWeaponHolder)
        .Field("LockText", &B::LockText)
        .Static("CounterForWeapon", &B::CounterForWeapon)
        .Operation("NextButton", &B::NextButton)
        .Operation("PreviousButton", &B::PreviousButton)
        .Operation("SelectButton", &B::SelectButton)
        .Operation("LoadLevelFunc", &B::LoadLevelFunc)
        .Operation("ShowRewardVideoPanel", &B::ShowRewardVideoPanel)
        .Operation("HideRewardVideoPanel", &B::HideRewardVideoPanel)
        .Operation("Weapon1Active", &B::Weapon1Active)
        .Operation("Weapon2Active", &B::Weapon2Active)
        .Operation("Weapon3Active", &B::Weapon3Active)
        .Operation("Weapon4Active", &B::Weapon4Active)
        .Operation("Weapon5Active", &B::Weapon5Active)
        .Operation("Weapon6Active", &B::Weapon6Active);
}

}  // namespace tf
