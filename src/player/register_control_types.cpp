#include "player/register_control_types.h"

#include "player/look_pad_game_rules.h"

namespace tf {

void RegisterControlTypes() {
    // ButtonController, PlatformController and FireButton are registered with the rest of the
    // player. The look pads follow the game's rules from the start; both controllers install
    // them again at creation, after a statics reset.
    LookPadGameRules::Install();
}

}  // namespace tf
