#pragma once
// The screen size lives in the engine core, shared with input and the UI.
#include "platform/core/screen.h"
