#include "enemies/enemy_health.h"

#include "core/difficulty.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace tf {

void EnemyHealth::OnStart() {
    if (const GameStates* row = Difficulty::CurrentGameState()) HealthFloat = row->EnemyDamage;
}

float EnemyHealth::health() const { return HealthBar ? HealthBar->fillAmount : 1.0f; }

bool EnemyHealth::TakeBodyHit(float weaponDamage) {
    UiImage* bar = HealthBar.get();
    if (!bar) return true;
    // The bar keeps its fill within 0..1: a hit past empty leaves exactly 0, which kills; a
    // damage below 0 (a negative authored extra) can heal up to full.
    bar->SetFillAmount(bar->fillAmount - (HealthFloat + weaponDamage));
    return bar->fillAmount <= 0;
}

void EnemyHealth::HideBar() {
    if (!HealthBar) return;
    if (Transform* p = HealthBar->transform().parent()) p->object().SetActive(false);
}

void EnemyHealth::Describe(TypeInfo<EnemyHealth>& t) {
    t.Field("HealthBar", &EnemyHealth::HealthBar).Field("HealthFloat", &EnemyHealth::HealthFloat);
}

}  // namespace tf
