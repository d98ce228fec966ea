#include "core/difficulty.h"

#include "core/preference_keys.h"
#include "core/setting_ranges.h"
#include "platform/core/component.h"

namespace tf {

const GameStates* Difficulty::CurrentGameState() {
    if (!owner_ || !rows_) return nullptr;
    // A stored level outside easy..hard (a damaged store) plays as the nearest one.
    int d = settings::Difficulty();
    if (d >= static_cast<int>(rows_->size())) return nullptr;
    return &(*rows_)[d];
}

void Difficulty::Install(Behaviour& owner, const std::vector<GameStates>& rows) {
    owner_ = &owner;
    rows_ = &rows;
}

void Difficulty::ResetStatics() {
    owner_.reset();
    rows_ = nullptr;
}

}  // namespace tf
