#pragma once
// Every clip the enemy soldiers' clip player plays, generated from poses of the same skeleton
// as the player's model (the enemy model shares its bones).
#include <vector>

#include "player_clips.h"

namespace tf::animgen {

std::vector<GeneratedFile> GenerateSoldierClips();

}  // namespace tf::animgen
