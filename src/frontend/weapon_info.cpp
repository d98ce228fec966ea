/*
 * Slides up to three bars towards the target list of the slot held in
 * Button_Which_Show_Weapon_OneByOne::CounterForWeapon. OnFrame reads that counter afresh, so a
 * change of slot needs no call here. Two static latches let the bars move in one direction at a
 * time.
 */
#include "frontend/weapon_info.h"

#include <cstddef>

#include "frontend/button_which_show_weapon_one_by_one.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"

namespace tf {

void WeaponInfo::OnFrame() {
    const int s = Button_Which_Show_Weapon_OneByOne::CounterForWeapon;
    const std::vector<float>* ranges[] = {&Weapon1Range, &Weapon2Range, &Weapon3Range,
                                          &Weapon4Range, &Weapon5Range, &Weapon6Range};
    if (s < 0 || s > 5) return;
    const std::vector<float>& r = *ranges[s];
    // At 0.5 s and a 0.02 s frame the step is 0.04, so a full bar takes 25 frames; a time of 0 or
    // less gives a step of 1.
    const float step = time > 0 ? Time::deltaTime() / time : 1.0f;
    UiImage* bars[] = {Bar1.get(), Bar2.get(), Bar3.get()};
    for (std::size_t i = 0; i < 3 && i < r.size(); ++i) {
        UiImage* bar = bars[i];
        if (!bar) continue;
        const float t = r[i];
        // Exact comparison works because an overshoot below is clamped to t itself.
        if (bar->fillAmount == t) continue;
        // Bars at 0.5 and 0.3 with targets 0.2 and 0.6: the first sets Down and falls, the second
        // holds still until the latches are reset.
        if (bar->fillAmount > t && !Up) {
            Down = true;
            bar->fillAmount -= step;
            if (bar->fillAmount < t) bar->fillAmount = t;
        }
        if (bar->fillAmount < t && !Down) {
            Up = true;
            bar->fillAmount += step;
            if (bar->fillAmount > t) bar->fillAmount = t;
        }
    }
}

void WeaponInfo::Describe(TypeInfo<WeaponInfo>& t) {
    t.Field("Bar1", &WeaponInfo::Bar1)
        .Field("Bar2", &WeaponInfo::Bar2)
        .Field("Bar3", &WeaponInfo::Bar3)
        .Field("time", &WeaponInfo::time)
        .Field("Weapon1Range", &WeaponInfo::Weapon1Range)
        .Field("Weapon2Range", &WeaponInfo::Weapon2Range)
        .Field("Weapon3Range", &WeaponInfo::Weapon3Range)
        .Field("Weapon4Range", &WeaponInfo::Weapon4Range)
        .Field("Weapon5Range", &WeaponInfo::Weapon5Range)
        .Field("Weapon6Range", &WeaponInfo::Weapon6Range)
        .Static("Up", &WeaponInfo::Up)
        .Static("Down", &WeaponInfo::Down);
}

}  // namespace tf
