#pragma once
// How well the bot plays: a thumb's reaction and accuracy. A harder game is played by a
// sharper bot, as a player who picks hard is a better one; easy still plays like a person,
// never with instant snaps.
namespace tf {

struct BotProfile {
    float reactionSeconds = 0.45f;  // from first sight of a new target to the first turn
    float aimErrorDegrees = 2.5f;   // spread of the aim point around the target, at first
    float settleSeconds = 0.8f;     // the error shrinks to a quarter over this time on target
    float maxTurnDegrees = 420;     // fastest turn of the view a second (a quick swipe)
    float fireToleranceScale = 1;   // how far off the bot still fires, times the target's size

    static BotProfile ForDifficulty(int difficulty);
};

}  // namespace tf
