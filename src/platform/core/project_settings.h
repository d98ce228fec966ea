#pragma once
// Project-wide settings read from content/project.json: layers and which of them collide, the
// layers a default ray cast sees, the tags, the physics step and the scene build list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tf {

struct ProjectSettings {
    std::array<std::string, 32> layerNames;
    // collides[a] has bit b set when layer a collides with layer b (kept symmetric).
    std::array<std::uint32_t, 32> collides;
    LayerMask defaultRaycastLayers = LayerMask::All();
    // Whether ray casts and overlaps see trigger volumes when the caller does not say.
    bool queriesHitTriggers = true;
    std::vector<std::string> tags{"Untagged"};
    float fixedDeltaTime = 0.02f;
    std::vector<std::string> scenes;  // build index = position

    ProjectSettings() { collides.fill(0xffffffffu); }

    bool Collides(int a, int b) const { return (collides[a] >> b) & 1u; }
    // -1 when unknown.
    int LayerIndex(const std::string& name) const;
    bool HasTag(const std::string& tag) const;
    int SceneIndex(const std::string& name) const;

    static ProjectSettings& Current();
};

}  // namespace tf
