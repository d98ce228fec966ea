#pragma once
// A fixed difficulty written when its scene starts (a practice scene, a test ground).
#include "platform/core/reflect.h"

namespace tf {

// Writes a fixed difficulty at start: Easy, else Medium, else Hard; none set writes nothing.
class SelectDifficulty : public Behaviour {
public:
    bool Easy = false, Medium = false, Hard = false;
    void OnStart() override;
    static void Describe(TypeInfo<SelectDifficulty>& t);
};

}  // namespace tf
