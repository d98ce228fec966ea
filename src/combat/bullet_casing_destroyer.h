#pragma once
// On every ejected shell: the shell is gone 3 s after it appeared.
#include "platform/core/reflect.h"
#include "platform/core/scene.h"

namespace tf {

class BulletCasing_Destroyer : public Behaviour {
public:
    static constexpr float kLifetime = 3;  // s
    void OnStart() override { scene().Destroy(object(), kLifetime); }
    static void Describe(TypeInfo<BulletCasing_Destroyer>&) {}
};

}  // namespace tf
