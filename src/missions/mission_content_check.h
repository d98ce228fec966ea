#pragma once
// The content check of a mission scene's objectives: references an objective cannot work
// without, and the panel and chain layout the trackers rely on. A broken mission is a content
// error ("file:line: what is wrong") instead of a mission that never ends.
#include <string>
#include <vector>

namespace tf {

class Scene;

// Checks the scene file `file`, already built into `built`, and appends its problems.
void CheckMissionContent(const std::string& file, Scene& built, std::vector<std::string>& problems);

}  // namespace tf
