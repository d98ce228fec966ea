#pragma once
// Checks across a built scene that the loader cannot make on its own: every weapon pickup
// names a weapon record of the scene's player, and the player's weapon list holds the eight
// positions the code addresses, with no ID twice. Problems are written "file:0: object: what
// is wrong", for check-content; the game itself copes (an unknown pickup adds nothing).
#include <string>
#include <vector>

namespace tf {

class Scene;

void CheckCombatContent(const Scene& scene, const std::string& file,
                        std::vector<std::string>& problems);

}  // namespace tf
