#pragma once
namespace tf {
// Registers the missions' components: objectives, the mission end, briefings, coins and battery.
void RegisterMissionTypes();
}  // namespace tf
