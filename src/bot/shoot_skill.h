#pragma once
// The aim toggle and the fire button. Aiming is the on-screen aim button ("Fire2", a toggle
// that settles 0.1 s after each press); firing, while aimed, taps the fire button ("Fire1")
// as fast as the weapon takes it. An empty magazine reloads on the next press (the game's own
// rule), so reloading is pressing on, then waiting out the reload.
namespace tf {

struct BotWorld;
class BotInputWriter;

class ShootSkill {
public:
    // What the bot wants this frame.
    void WantAim(bool on) { wantAim_ = on; }
    void WantFire(bool on) { wantFire_ = on; }
    void Step(const BotWorld& world, BotInputWriter& input, float dt);

    // Rounds that left the barrel (magazine drops seen), this mission.
    int shots() const { return shots_; }
    void ResetCount() {
        shots_ = 0;
        lastMagazine_ = -1;
    }

private:
    bool wantAim_ = false, wantFire_ = false;
    float sinceToggle_ = 1e9f;
    int lastMagazine_ = -1;
    const void* lastWeapon_ = nullptr;
    int shots_ = 0;
    bool pulse_ = false;
};

}  // namespace tf
