#pragma once
// Shared checks for the authored world: loading a scene of the build list as the game does,
// and what the character needs of every cover.
#include <memory>
#include <string>
#include <vector>

#include "player/cover_position.h"
#include "testkit/test_world.h"

namespace tf::test {

// Registers every type the world's scene files name.
void RegisterWorldContentTypes();

// Builds content/scenes/NAME.json; problems land in `errors`.
std::unique_ptr<Scene> BuildScene(const std::string& name, std::vector<std::string>& errors);

// The cover rules, checked on an active cover whose colliders are in the physics world:
// its path has a length, runs level above height 0, faces the player into the cover's
// collider at every point the cover rotation uses, keeps the player just clear of the cover,
// the cover search ray from the path toward the cover finds this cover close enough to
// enter it, and its height fits its class (half: aimed over, full: hides a standing player).
void ExpectCoverUsable(const CoverPosition& cover);

}  // namespace tf::test
