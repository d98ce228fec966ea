#pragma once
// Turns its object slowly about the vertical axis, in unscaled time: the menu's backdrop and
// the weapon screen's model.
#include "platform/core/reflect.h"

namespace tf {

class Turntable : public Behaviour {
public:
    float degreesPerSecond = 8;

    void OnFrame() override;

    static void Describe(TypeInfo<Turntable>& t) {
        t.Field("degreesPerSecond", &Turntable::degreesPerSecond);
    }
};

}  // namespace tf
