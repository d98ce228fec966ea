#include "bot/shoot_skill.h"

#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"

namespace tf {
namespace {
// The toggle settles 0.1 s after a press; waiting a little longer never loses one.
constexpr float kToggleGap = 0.25f;
}  // namespace

void ShootSkill::Step(const BotWorld& w, BotInputWriter& input, float dt) {
    // Count rounds fired: the magazine of the same weapon went down.
    if (w.weapon == lastWeapon_ && lastMagazine_ >= 0 && w.magazine < lastMagazine_)
        shots_ += lastMagazine_ - w.magazine;
    lastWeapon_ = w.weapon;
    lastMagazine_ = w.magazine;

    sinceToggle_ += dt;
    if (w.aiming != wantAim_ && sinceToggle_ > kToggleGap && !w.takedownRunning) {
        input.Press("Fire2");
        sinceToggle_ = 0;
        return;
    }
    // Every other frame: a press goes down on one frame and up on the next.
    pulse_ = !pulse_;
    if (wantFire_ && w.aiming && pulse_ && !w.reloading) input.Press("Fire1");
}

}  // namespace tf
