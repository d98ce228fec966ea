#pragma once
// Per-scene state of a platform module that the state dump shows beside the objects (the sky
// of the render settings...). Modules add their section when they register their types; the
// runner's dump writes every section under its name. Reading only: a section never changes
// the scene.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace tf {

class Scene;

using SceneDumpSection = std::function<Value(const Scene&)>;

// Adds (or replaces) the section `name`.
void AddSceneDumpSection(const std::string& name, SceneDumpSection section);
// In the order they were first added.
const std::vector<std::pair<std::string, SceneDumpSection>>& SceneDumpSections();

}  // namespace tf
