#pragma once
// The six slots of the weapon screen: what frees each, its price while locked, the label shown
// while it is locked and the "WeaponSelectedIndex" value its Select writes (the weapon
// inventory maps that value to a place in the player's weapon list at mission start).
#include <array>

namespace tf::weapon_slots {

struct Slot {
    const char* lockLabel;  // nullptr: never locked
    int freedByMission;     // freed once this mission is completed; 0 always free
    int price;              // coins charged at every start while locked
    int selectedIndex;      // "WeaponSelectedIndex" written by Select
};

inline constexpr std::array<Slot, 6> kSlots{{
    {nullptr, 0, 0, 2},
    {"UNLOCK AT LEVEL 3 / 100 Coins", 2, 100, 7},
    {"UNLOCK AT LEVEL 5 / 200 Coins", 4, 200, 5},
    {"UNLOCK AT LEVEL 7 / 300 Coins", 6, 300, 6},
    {"UNLOCK AT LEVEL 9 / 400 Coins", 8, 400, 1},
    {"UNLOCK AT LEVEL 10 / 500 Coins", 9, 500, 3},
}};
inline constexpr int kCount = static_cast<int>(kSlots.size());

inline bool InRange(int slot) { return slot >= 0 && slot < kCount; }
// Whether the slot is free now (its mission completed, or always free); false outside 0..5.
bool IsFree(int slot);
// The highest slot already free, the one the screen opens on.
int HighestFree();

}  // namespace tf::weapon_slots
