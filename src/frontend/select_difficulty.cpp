/*
 * Stores one difficulty preference when the component starts, chosen from three flags.
 */
#include "frontend/select_difficulty.h"

#include "core/preference_keys.h"

namespace tf {

void SelectDifficulty::OnStart() {
    // The order settles overlapping flags: with Medium and Hard both set, Medium is written.
    if (Easy)
        Write(pref::kDifficultyLevel, pref::kDifficultyEasy);
    else if (Medium)
        Write(pref::kDifficultyLevel, pref::kDifficultyMedium);
    else if (Hard)
        Write(pref::kDifficultyLevel, pref::kDifficultyHard);
}

void SelectDifficulty::Describe(TypeInfo<SelectDifficulty>& t) {
    t.Field("Easy", &SelectDifficulty::Easy)
        .Field("Medium", &SelectDifficulty::Medium)
        .Field("Hard", &SelectDifficulty::Hard);
}

}  // namespace tf
