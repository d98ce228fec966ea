#pragma once
// The hit-direction indicator. For now only what damage dealers write exists: the last shooter
// and the flag that a hit waits to be shown. Turning and showing the indicator come with the
// rest of the combat work.
#include "platform/core/reflect.h"

namespace tf {

class PainHud : public Behaviour {
public:
    static inline Ref<PainHud> Instance;

    Ref<Transform> targetTransform;  // the last shooter
    bool OnlyOnce = true;            // a hit is waiting to be shown

    void OnStart() override { Instance = this; }

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<PainHud>& t) {
        t.Field("targetTransform", &PainHud::targetTransform).Field("OnlyOnce", &PainHud::OnlyOnce);
    }
};

}  // namespace tf
