#pragma once
namespace tf {
// Registers AudioSource and AudioListener with the type registry.
void RegisterAudioTypes();
}  // namespace tf
