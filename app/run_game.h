#pragma once
#include "app_options.h"

namespace tf {
// Runs what the options ask for; returns the process exit code.
int RunGame(const AppOptions& options);
}  // namespace tf
