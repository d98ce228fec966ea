/*
 * Works out which slots are free from the slot table and the completed missions, keeping no state
 * of its own.
 */
#include "frontend/weapon_slots.h"

#include "core/preference_keys.h"

namespace tf::weapon_slots {

bool IsFree(int slot) {
    if (!InRange(slot)) return false;
    int mission = kSlots[static_cast<std::size_t>(slot)].freedByMission;
    return mission == 0 || pref::IsLevelCompleted(mission);
}

int HighestFree() {
    // Stops above slot 0, which the table leaves free and which is therefore the fallback.
    for (int s = kCount - 1; s > 0; --s)
        if (IsFree(s)) return s;
    return 0;
}

}  // namespace tf::weapon_slots
