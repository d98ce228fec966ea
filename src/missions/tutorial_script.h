#pragma once
// A tap-to-dismiss overlay: the first touch or click hides it.
#include "platform/core/reflect.h"

namespace tf {

class TutorialScript : public Behaviour {
public:
    void OnFrame() override;
    static void Describe(TypeInfo<TutorialScript>&) {}
};

}  // namespace tf
