#pragma once
// A prop the player can pick up, carry in front of the camera and throw (desktop controls).
// Within 2.5 of the player the "Use" button picks it up: it turns kinematic and rides with the
// camera. While carried, the primary mouse button throws it along the camera's forward axis
// (a force of throwForce for one physics step) with a random throw sound, the secondary one
// drops it, and touching a trigger volume drops it at the next frame.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

class AudioSource;

class ThrowObject : public Behaviour {
public:
    static constexpr float kReach = 2.5f;

    Ref<Transform> player;     // the player; the object tagged "Player" when absent
    Ref<Transform> playerCam;  // rides with it, throws along its forward; the main camera if absent
    float throwForce = 10;
    bool hasPlayer = false;     // the player is within reach (recomputed every frame)
    bool beingCarried = false;  // attached to the camera
    std::vector<AudioClipPtr> soundToPlay;
    Ref<AudioSource> audio;  // the prop's own emitter, found at start
    bool touched = false;    // the carried prop entered a trigger volume

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    void RandomAudio();
    void Drop();

    static void Describe(TypeInfo<ThrowObject>& t);

private:
    void PickUp();
    bool PartOfPlayer(const SceneObject& o) const;
};

}  // namespace tf
