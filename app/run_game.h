#pragma once
#include <string>

#include "app_folders.h"
#include "app_options.h"

namespace tf {
class Engine;
// Adds the platform systems of a game frame, in the order their passes run (the benchmarks
// build their engine the same way). The cache folder holds the navigation cache.
void InstallSystems(Engine& engine, const AppOptions& options, const AppFolders& folders);
// Runs what the options ask for; returns the process exit code.
int RunGame(const AppOptions& options);
}  // namespace tf
