#include "combat/player_health.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace tf {

float PlayerHealth::health() const { return HealthBar ? HealthBar->fillAmount : 1.0f; }

void PlayerHealth::DeactiveEffect() {
    if (BloodEffect) BloodEffect->SetActive(false);
}

void PlayerHealth::Died() {
    dead_ = true;
    Log("DIE");
    object().SetTag("Untagged");
    object().SetLayer(0);
}

void PlayerHealth::Describe(TypeInfo<PlayerHealth>& t) {
    t.Field("HealthBar", &PlayerHealth::HealthBar)
        .Field("BloodEffect", &PlayerHealth::BloodEffect)
        .Operation("DeactiveBloodEffect", &PlayerHealth::DeactiveBloodEffect)
        .Operation("DeactiveEffect", &PlayerHealth::DeactiveEffect)
        .Operation("Died", &PlayerHealth::Died);
}

}  // namespace tf
