#pragma once
// The player's own key bindings: `bindings.json` in the data folder, which overrides the
// shipped file entry by entry (docs/input.md). The settings page rebinds an action through
// here, which writes the file at once and loads it back through the input module's own
// validation, so what is written is exactly what the next start reads.
//
// A player file that fails to load is refused whole (the shipped bindings apply, with a
// message); broken() then stays true until Reset(), which sets the broken file aside as
// `bindings.json.broken-N` beside the fresh one, so nothing the player wrote is lost.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_bindings.h"

namespace tf {

class KeyBindingsFile {
public:
    // One line of the page: an action and the side of it a key pushes.
    struct Slot {
        std::string_view label;
        std::string_view action;
        bool positive;
    };
    static constexpr std::array<Slot, 11> kSlots{{
        {"Move forward", "Vertical", true},
        {"Move back", "Vertical", false},
        {"Move left", "Horizontal", false},
        {"Move right", "Horizontal", true},
        {"Fire", "Fire1", true},
        {"Aim", "Fire2", true},
        {"Vault / climb", "Jump", true},
        {"Use / takedown", "Use", true},
        {"Crouch", "Crouch", true},
        {"Switch shoulder", "Shoulder", true},
        {"Next weapon", "NextWeapon", true},
    }};

    // Loads the shipped bindings and then the player's file (Input::LoadBindings) and
    // remembers both paths for later rebinds. Problems are appended to `errors`.
    static bool Load(const std::string& shipped, const std::string& user,
                     std::vector<std::string>& errors);
    // The player's file was refused at the last load.
    static bool broken() { return broken_; }
    static const std::string& userPath() { return user_; }

    // Binds key `keyCode` (key_names.h) to slot `slot`: a gamepad button replaces the slot's
    // gamepad buttons, any other key its first keyboard or mouse key; the rest stay. Writes the
    // player's file and loads it back. False, with `error` set, when nothing changed.
    static bool Rebind(int slot, int keyCode, std::string& error);
    // The shipped bindings again: the player's file is rewritten empty (a broken one is set
    // aside first). False, with `error` set, when the file could not be written.
    static bool Reset(std::string& error);

    // "C / GamepadB": the slot's keys as the page shows them.
    static std::string Describe(int slot);

    static void ResetStatics();

private:
    static bool Write(const InputBindings& b, std::string& error);
    static inline std::string shipped_, user_;
    static inline bool broken_ = false;
};

}  // namespace tf
