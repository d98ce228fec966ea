#pragma once
#include <string>

#include "app_folders.h"
#include "app_options.h"

namespace tf {
class Engine;
class NavSystem;
// The navigation as the game bakes it: which layers are ground, and the mesh cache in the
// cache folder.
void SetUpNavigation(NavSystem& nav, const AppFolders& folders);
// Adds the platform systems of a game frame, in the order their passes run (the benchmarks
// build their engine the same way). The cache folder holds the navigation cache.
void InstallSystems(Engine& engine, const AppOptions& options, const AppFolders& folders);
// Runs what the options ask for; returns the process exit code.
int RunGame(const AppOptions& options);
}  // namespace tf
