#pragma once
// The warning at the edge of the playable area: touching or entering a collider tagged
// "BoundaryCollider" shows the warning text for 1.5 s.
#include "platform/core/reflect.h"

namespace tf {

class BoundaryCollider : public Behaviour {
public:
    static constexpr float kWarningTime = 1.5f;

    Ref<SceneObject> textObj;  // the warning

    void DisableText();  // scheduled by name

    void OnTriggerEnter(Collider& other) override;
    void OnContact(const Collision& c) override;

    static void Describe(TypeInfo<BoundaryCollider>& t) {
        t.Field("textObj", &BoundaryCollider::textObj)
            .Operation("DisableText", &BoundaryCollider::DisableText);
    }

private:
    void Warn(const Collider& edge);
    double hideAt_ = 0;  // scaled time at which the warning goes
};

}  // namespace tf
