#pragma once
// Every clip of the player's animation controller, generated from poses of the soldier model.
#include <string>
#include <vector>

namespace tf::animgen {

struct GeneratedFile {
    std::string name;  // file name, "player_walk.json"
    std::string text;
};

std::vector<GeneratedFile> GeneratePlayerClips();

}  // namespace tf::animgen
