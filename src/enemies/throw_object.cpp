/*
 * Lets the player pick up a prop, carry it on the camera, and throw or drop it. OnFrame drives it
 * all: it checks reach, handles the Use button, then the mouse buttons while carried. A trigger
 * contact just sets touched, which the next OnFrame turns into a drop, ahead of any click.
 */
#include "enemies/throw_object.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"

namespace tf {

// References already set on the component are kept; just the empty ones are looked up.
void ThrowObject::OnStart() {
    if (!audio) audio = GetComponent<AudioSource>();
    if (!player)
        if (SceneObject* p = scene().FindWithTag("Player")) player = &p->transform();
    if (!playerCam)
        if (Camera* cam = Camera::main()) playerCam = &cam->transform();
}

void ThrowObject::PickUp() {
    if (!playerCam) return;
    // Kinematic while carried, so gravity and collisions do not pull the prop away from the
    // camera.
    if (auto* body = GetComponent<PhysicsBody>()) body->isKinematic = true;
    transform().SetParent(playerCam.get(), true);
    beingCarried = true;
}

void ThrowObject::Drop() {
    if (auto* body = GetComponent<PhysicsBody>()) body->isKinematic = false;
    transform().SetParent(nullptr, true);
    beingCarried = false;
}

void ThrowObject::OnFrame() {
    if (player) {
        const float d = glm::length(transform().position() - player->position());
        hasPlayer = d <= kReach;
        if (hasPlayer && !beingCarried && Input::GetButtonDown("Use")) PickUp();
    } else {
        hasPlayer = false;
    }
    // A pick-up made just above continues past this test, so a click in the same frame already
    // throws.
    if (!beingCarried) return;
    if (touched) {
        Drop();
        touched = false;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        // Must precede the push: a body that is still kinematic does not respond to force.
        Drop();
        if (auto* body = GetComponent<PhysicsBody>(); body && playerCam)
            body->AddForce(playerCam->forward() * throwForce);
        RandomAudio();
    } else if (Input::GetMouseButtonDown(1)) {
        Drop();
    }
}

// The player's own volumes (its takedown reach, its pick-up zone) surround the carried prop
// all the time: only the world's triggers make it fall.
bool ThrowObject::PartOfPlayer(const SceneObject& o) const {
    if (!player) return false;
    // Walks up from the touched object, so a volume at any depth below the player counts as the
    // player's.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t == player.get()) return true;
    return false;
}

void ThrowObject::OnTriggerEnter(Collider& other) {
    if (beingCarried && !PartOfPlayer(other.object())) touched = true;
}

void ThrowObject::RandomAudio() {
    AudioSource* a = audio.get();
    // A clip that is still playing is left to finish.
    if (!a || a->isPlaying() || soundToPlay.empty()) return;
    a->clip = soundToPlay[Random::Range(0, static_cast<int>(soundToPlay.size()))];
    a->Play();
}

void ThrowObject::Describe(TypeInfo<ThrowObject>& t) {
    t.Field("player", &ThrowObject::player)
        .Field("playerCam", &ThrowObject::playerCam)
        .Field("throwForce", &ThrowObject::throwForce)
        .Field("soundToPlay", &ThrowObject::soundToPlay)
        .Field("audio", &ThrowObject::audio)
        .Operation("RandomAudio", &ThrowObject::RandomAudio)
        .Operation("Drop", &ThrowObject::Drop);
}

}  // namespace tf
