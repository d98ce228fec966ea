/*
 * Picks how quick and exact the bot is: 2 and above gets the sharpest values, 1 the middle ones,
 * and anything lower keeps the defaults declared in the struct.
 */
#include "bot/bot_profile.h"

namespace tf {

BotProfile BotProfile::ForDifficulty(int difficulty) {
    BotProfile p;
    if (difficulty >= 2) {
        p.reactionSeconds = 0.25f;
        p.aimErrorDegrees = 1.4f;
        p.settleSeconds = 0.5f;
        p.maxTurnDegrees = 540;
        p.fireToleranceScale = 0.8f;
    } else if (difficulty == 1) {
        p.reactionSeconds = 0.35f;
        p.aimErrorDegrees = 2.0f;
        p.settleSeconds = 0.65f;
        p.maxTurnDegrees = 480;
        p.fireToleranceScale = 0.9f;
    }
    return p;
}

}  // namespace tf
