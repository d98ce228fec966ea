#pragma once
// The grenade, on the grenade template (with a physics body and a collider): thrown with one
// impulse along its forward, armed by its first contact with anything but the player, and
// exploding 0.5 s later: every soldier within 20 dies, the shared explosion shows, and
// unalerted soldiers within 50 head for the player.
#include "platform/core/reflect.h"

namespace tf {

class GernadeBlast : public Behaviour {
public:
    static constexpr float kFuse = 0.5f;      // s from the first contact
    static constexpr float kKillRadius = 20;  // soldiers

    int throwForce = 10000;  // launch impulse
    bool AddForce = true;    // not read

    void OnStart() override;
    void OnContact(const Collision& c) override;
    void BlastParticle();  // scheduled by name
    void SoundForAlertingOtherEnemies();
    bool armed() const { return armed_; }

    static void Describe(TypeInfo<GernadeBlast>& t) {
        t.Field("throwForce", &GernadeBlast::throwForce)
            .Field("AddForce", &GernadeBlast::AddForce)
            .Operation("BlastParticle", &GernadeBlast::BlastParticle);
    }

private:
    bool armed_ = false;
    bool exploded_ = false;
};

}  // namespace tf
