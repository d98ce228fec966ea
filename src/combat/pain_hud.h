#pragma once
// The pain indicator: an arrow around the player that turns toward the last shooter and
// shows for a second after each hit (damaging or not).
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class PainHud : public Behaviour {
public:
    static inline Ref<PainHud> Instance;

    Ref<Transform> targetTransform;       // the last shooter; absent before the first hit
    float speed = 15;                     // turn rate toward the shooter, radians per second
    std::vector<Ref<SceneObject>> Child;  // the visible parts (with MeshRenderers or Images)
    bool OnlyOnce = true;                 // a hit is waiting to be shown

    void OnStart() override;
    void OnFrame() override;
    void Visible();
    void InVisible();  // also scheduled by name
    // Whether the parts show now (their alpha is 1).
    bool shown() const { return shown_; }

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<PainHud>& t);

private:
    void SetAlpha(float a);
    bool shown_ = false;
};

}  // namespace tf
