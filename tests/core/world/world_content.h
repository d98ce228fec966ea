#pragma once
// Shared checks for the authored world: what the character needs of every cover. The scenes
// themselves are played through testkit/played_world.h.
#include "player/cover_position.h"
#include "testkit/played_world.h"
#include "testkit/test_world.h"

namespace tf::test {

// The cover rules, checked on an active cover whose colliders are in the physics world:
// its path has a length, runs level above height 0, faces the player into the cover's
// collider at every point the cover rotation uses, keeps the player just clear of the cover,
// the cover search ray from the path toward the cover finds this cover close enough to
// enter it, and its height fits its class (half: aimed over, full: hides a standing player).
void ExpectCoverUsable(const CoverPosition& cover);

}  // namespace tf::test
