#pragma once
// A released projectile's own flight (the Bullet of a WeaponScript): it leaves along its
// forward axis at `speed`, falls with its physics body's gravity, and is gone at its first
// contact or after `lifetime` seconds, leaving its impact effect where it struck.
#include "platform/core/reflect.h"

namespace tf {

class Projectile : public Behaviour {
public:
    static constexpr float kEffectTime = 2;  // s the impact effect stays

    float speed = 20;               // units/s at release
    float lifetime = 5;             // s
    Ref<SceneObject> impactEffect;  // a template spawned at the contact point; may be absent

    void OnStart() override;
    void OnContact(const Collision& c) override;

    static void Describe(TypeInfo<Projectile>& t) {
        t.Field("speed", &Projectile::speed)
            .Field("lifetime", &Projectile::lifetime)
            .Field("impactEffect", &Projectile::impactEffect);
    }

private:
    bool hit_ = false;
};

}  // namespace tf
