#pragma once
// A generated clip: poses at key times, written as a clip file (content/anim/clips format).
#include <string>
#include <utility>
#include <vector>

#include "player_skeleton.h"

namespace tf::animgen {

struct GeneratedClip {
    std::string name;
    bool loop = false;
    float length = 1;  // seconds
    std::vector<std::pair<float, Pose>> keys;
    // Bones written (all for the base layer's clips; the upper body for the overlay's).
    std::vector<int> bones;
    bool keyHips = true;  // write the hips' position
    // A controller float published while the clip plays: name and [time, value] keys.
    std::vector<std::pair<std::string, std::vector<std::pair<float, float>>>> parameters;
};

// The file text: stable number formatting, so regenerating gives the same bytes.
std::string WriteClip(const GeneratedClip& clip);

std::vector<int> AllBones();
std::vector<int> UpperBodyBones();

}  // namespace tf::animgen
