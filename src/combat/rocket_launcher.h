#pragma once
// The rocket, on the rocket template (with a physics body and a collider). It turns toward
// the point at the centre of the view 100 ahead every frame and flies that way, lives at most
// 7 s, and explodes on impact: every soldier within 30 dies, a struck tank or air-defence
// site ("Tank", "Sam") is wrecked, the shared explosion shows, the blast sounds once, and
// unalerted soldiers within 50 head for the player.
#include "platform/core/reflect.h"

namespace tf {

class RocketLauncher : public Behaviour {
public:
    static constexpr float kLifetime = 7;     // s
    static constexpr float kKillRadius = 30;  // soldiers
    static constexpr float kAimDistance = 100;

    bool OnlyOnceSound = true;  // the blast sound may still play for this rocket

    void OnStart() override;
    void OnFrame() override;
    void OnContact(const Collision& c) override;
    void OnTriggerEnter(Collider& other) override;

    void PlaySound();
    void KillAtRange(SceneObject& struck);
    void BoolTrue() { OnlyOnceSound = true; }
    bool exploded() const { return exploded_; }

    static void Describe(TypeInfo<RocketLauncher>& t) {
        t.Field("OnlyOnceSound", &RocketLauncher::OnlyOnceSound)
            .Operation("PlaySound", &RocketLauncher::PlaySound)
            .Operation("BoolTrue", &RocketLauncher::BoolTrue);
    }

private:
    void AimAtView();
    bool IgnoredObject(const SceneObject& o) const;
    void Impact(SceneObject& struck);
    bool exploded_ = false;
};

}  // namespace tf
