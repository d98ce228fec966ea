#pragma once
// A hint line on a loading screen, changed every 2 s.
#include "platform/core/reflect.h"

namespace tf {

class RandomTextAtLoading : public Behaviour {
public:
    static constexpr float kIntervalSeconds = 2.0f;
    static constexpr int kHintCount = 5;
    static const char* const kHints[kHintCount];

    void OnStart() override;
    void RandomText();
    static void Describe(TypeInfo<RandomTextAtLoading>& t);
};

}  // namespace tf
