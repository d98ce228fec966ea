#pragma once
namespace tf {
// Registers every component type of every module linked into the executable.
void RegisterAllTypes();
}  // namespace tf
