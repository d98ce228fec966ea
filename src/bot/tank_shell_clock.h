#pragma once
// When one tank's main gun can fire next, from what a player can tell: a tank that has the
// player fires a shell 5 s after the scan that saw him, and the shot clears the shells that
// later scans scheduled, so a shot (its muzzle flash) opens a 5 s window before the next. A
// player its shells cannot reach for longer than the delay and a scan has nothing coming: his
// next sighting starts the 5 s afresh. The bot shows itself and fires in these windows and is
// behind something when one closes.
namespace tf {

class TankShellClock {
public:
    static constexpr float kShellDelay = 5;  // s from a sighting to the shell
    static constexpr float kScanPeriod = 0.7f;
    static constexpr float kNothingComing = 1e9f;

    void Reset() { *this = TankShellClock(); }
    // This frame, at `now`: the tank has the player (`engaged`), its main-gun flash shows,
    // the line from its gun to the player is open (`exposed`).
    void Update(float now, bool engaged, bool flash, bool exposed);
    // Seconds from `now` until a shell can come.
    float SafeFor(float now) const;

private:
    float shotAt_ = -1e9f, engagedAt_ = -1e9f, hiddenSince_ = 0, quietUntil_ = -1e9f;
    bool engaged_ = false, flash_ = false, hidden_ = false;
};

}  // namespace tf
