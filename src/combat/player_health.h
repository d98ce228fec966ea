#pragma once
// The player's health: the fill of a HUD bar, 1 full to 0 dead. For now only what damage
// dealers (the soldiers' rifle fire) rely on exists: the bar, the blood overlay shown on a
// damaging hit and hidden 0.3 s later, and the death that untags the player so enemy rays stop
// finding it. Switching the player's components off, the death clip and the game-over screen
// come with the rest of the combat work.
#include "platform/core/reflect.h"
#include "platform/ui/ui_image.h"

namespace tf {

class PlayerHealth : public Behaviour {
public:
    Ref<UiImage> HealthBar;        // may be absent: the player cannot be hurt then
    Ref<SceneObject> BloodEffect;  // may be absent

    // The bar's fill, 1 without a bar.
    float health() const;
    bool dead() const { return dead_; }

    // Hides BloodEffect 0.3 s later.
    void DeactiveBloodEffect() { Schedule("DeactiveEffect", 0.3f); }
    void DeactiveEffect();
    // Death: logs "DIE", retags the player "Untagged" and moves it to layer 0.
    void Died();

    static void Describe(TypeInfo<PlayerHealth>& t);

private:
    bool dead_ = false;
};

}  // namespace tf
