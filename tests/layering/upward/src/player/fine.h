// A downward include the order check accepts.
#include "core/preference_keys.h"
