#pragma once
// Releases a projectile: RealeaseArrow spawns a copy of the Bullet template at this object's
// position and rotation, and the copy's own components fly and hit. Nothing in the code calls
// it; a scene binds it to an event (an animation event of a soldier, a trap's trigger).
#include "platform/core/reflect.h"

namespace tf {

class WeaponScript : public Behaviour {
public:
    Ref<SceneObject> Bullet;  // the projectile template ("@Template")

    // The copy, or nullptr without a template.
    SceneObject* RealeaseArrow();

    static void Describe(TypeInfo<WeaponScript>& t) {
        t.Field("Bullet", &WeaponScript::Bullet)
            .Operation("RealeaseArrow", &WeaponScript::RealeaseArrow);
    }
};

}  // namespace tf
