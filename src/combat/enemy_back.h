#pragma once
// The back marker of a soldier: a child named "EnemyBack" with a trigger collider, placed at
// its back and facing where the soldier faces. The player's takedown trigger collects these;
// the behind test uses the marker's own forward direction. Data only. It lives with the
// takedown that reads it; the soldiers carry it.
#include "platform/core/reflect.h"

namespace tf {

class EnemyBack : public Behaviour {
public:
    static constexpr const char* kName = "EnemyBack";

    bool EnemyCanStealth = true;  // the soldier can still be taken down from behind
    Ref<SceneObject> Gun;         // the soldier's gun model, dropped during a takedown

    static void Describe(TypeInfo<EnemyBack>& t) {
        t.Field("EnemyCanStealth", &EnemyBack::EnemyCanStealth).Field("Gun", &EnemyBack::Gun);
    }
};

}  // namespace tf
