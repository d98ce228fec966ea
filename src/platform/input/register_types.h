#pragma once
namespace tf {
// The input module has no component types of its own (the on-screen controls are UI
// elements, registered by RegisterUiTypes); this hooks Input's and VirtualInput's state into
// the process-wide statics reset so that tests and a restarted engine begin clean.
void RegisterInputTypes();
}  // namespace tf
