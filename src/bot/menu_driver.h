#pragma once
// The bot's way through the front end, by tapping what a player taps: Play on the main menu,
// the strip's arrows until the wanted mission is centred and its Play, Select on the weapon
// screen, the first-run difficulty (or the settings page's difficulty when another one is
// stored), the battery's recharge video when the battery is low. It reads which panel shows
// and which mission the strip centres; it never calls the menu's code.
#include <string>

namespace tf {

class BotInputWriter;
class Scene;

class MenuDriver {
public:
    // Drives the menu one frame toward starting `mission` (1..10) on `difficulty` (0..2).
    void Step(Scene& scene, BotInputWriter& input, int mission, int difficulty, float dt);
    // What it did last ("tapped Canvas/MainMenuPanel/PlayButton", "waiting for the menu").
    const std::string& last() const { return last_; }
    // Seconds since the driver last managed a tap (a menu that never answers is stuck).
    float idleSeconds() const { return idle_; }
    void Reset() {
        gap_ = 0.5f;
        idle_ = 0;
        selected_ = false;
    }

    // The strip's arrow that moves `centred` (0-based strip position) toward `wanted`, or
    // nullptr when it is there.
    static const char* ArrowToward(int centred, int wanted);
    static const char* DifficultyButton(int difficulty);

private:
    bool TapIfShown(Scene& scene, BotInputWriter& input, const char* path, float gap);
    float gap_ = 0.5f, idle_ = 0;
    bool selected_ = false;  // Select taken on the weapon screen shown now
    std::string last_;
};

}  // namespace tf
