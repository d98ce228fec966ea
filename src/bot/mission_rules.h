#pragma once
// What a mission asks of the bot, by mission number: whether the soldier may move, which
// enemy goes first, the special modes (the scoped rifle, the mounted gun, the silenced night).
namespace tf {

struct MissionRules {
    enum class Priority {
        Nearest,        // the closest threat first
        NearestBorder,  // the one closest to the escape line first (runners, the fleeing)
    };
    bool canMove = true;
    bool alwaysAim = false;   // the scope or the mounted gun stays up
    bool modeAims = false;    // the mode itself holds the aim (never toggle it)
    bool stealth = false;     // takedowns from behind, never seen
    bool hunt = true;         // go looking for enemies left alive when nothing else is to do
    bool majorFirst = false;  // go for the marked target before the others
    Priority priority = Priority::Nearest;
    float scopeSteadiness = 1;  // aim error factor (a magnified view steadies the aim)
    // The try's time limit, times the bot's usual one: stalking waits on patrol rounds (seven
    // guards, about half a minute a round), where a fight is over in one.
    float patience = 1;
    static constexpr float kMostPatience = 2;  // the largest `patience` of any mission

    static MissionRules For(int mission);
};

}  // namespace tf
