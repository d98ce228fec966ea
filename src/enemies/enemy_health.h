#pragma once
// A soldier's health: the fill of the small bar that floats over it (1 full, dead at 0 or
// below). Body hits lower it by the weapon's damage plus HealthFloat, the difficulty's extra
// damage; the kill code hides the bar's parent and disables this component, after which head
// hits no longer count.
#include "platform/core/reflect.h"
#include "platform/ui/ui_image.h"

namespace tf {

class EnemyHealth : public Behaviour {
public:
    Ref<UiImage> HealthBar;  // may be absent: the soldier then dies of any body hit
    float HealthFloat = 0;   // extra damage of every body hit

    // The bar's fill, 1 without a bar.
    float health() const;
    // Lowers the bar by the weapon's damage plus HealthFloat; whether the soldier is now dead.
    bool TakeBodyHit(float weaponDamage);
    // Hides the bar's parent (the visible bar).
    void HideBar();

    void OnStart() override;

    static void Describe(TypeInfo<EnemyHealth>& t);
};

}  // namespace tf
