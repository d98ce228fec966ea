#pragma once
// The difficulty row every tuned component copies at its own start. The table itself is
// authored on the mission bootstrap (GameManager, in the missions library), which sits above
// the soldiers, weapons and player that read it; so the readers ask here and the bootstrap
// installs its table at creation. Nothing is cached: the row is looked up with the current
// "DifficultyLevel" at every call.
#include <vector>

#include "core/game_states.h"
#include "platform/core/object.h"

namespace tf {

class Behaviour;

class Difficulty {
public:
    // The row for "DifficultyLevel" (0, 1, 2) of the installed table; nullptr when no table is
    // installed, its owner was destroyed, the level is outside 0..2 or the table is too short.
    // Readers then keep their own authored values.
    static const GameStates* CurrentGameState();

    // Installs `rows`, owned by `owner`: the lookup answers nullptr once `owner` is destroyed,
    // so a table never outlives its scene. The last one installed wins.
    static void Install(Behaviour& owner, const std::vector<GameStates>& rows);

    static void ResetStatics();

private:
    static inline Ref<Behaviour> owner_;
    static inline const std::vector<GameStates>* rows_ = nullptr;
};

}  // namespace tf
