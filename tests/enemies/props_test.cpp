// The throwable prop and the projectile releaser: the prop is picked up within reach with
// "Use", rides with the camera, flies along the camera's forward axis with the throw's push,
// drops on the secondary button or on touching a trigger; a released projectile starts at the
// releaser's pose.
#include "enemies/throw_object.h"
#include "enemies/weapon_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_library.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

// Builds a silent clip, since the samples are zero-initialised: 1 second gives 22050 samples and
// 0.5 gives 11025. The length matters only for how long the source counts as playing.
AudioClipPtr Clip(float seconds) {
    return std::make_shared<const AudioClip>("throw", 22050, 1,
                                             std::vector<std::int16_t>(22050 * seconds));
}

// Sets the crate 2.5 along +Z from the player while the camera looks along +X. The two directions
// differ, so a throw that followed the line from player to crate would fail the velocity checks.
class PropTest : public SoldierTest {
protected:
    PropTest() {
        world.engine().AddSystem(std::make_unique<InputSystem>());
        world.engine().AddSystem(std::make_unique<AudioSystem>());
        // Input state is static and outlives a single test, so it is reset before the bindings are
        // loaded.
        Input::ResetStatics();
        std::vector<std::string> errors;
        Input::LoadBindings(ContentLibrary::Get().root() + "/input/bindings.json", errors);
        // A binding error marks the test as failed but does not stop the setup, so each error is
        // listed.
        for (const auto& e : errors) ADD_FAILURE() << e;
        MakePlayer(Vec3(0));
        SceneObject& cam = world.Create("Camera");
        cam.transform().SetPosition(Vec3(0, 1.8f, -1));
        cam.transform().SetRotation(EulerToQuat(Vec3(0, 90, 0)));  // looking along +X
        camera = &cam.transform();
        SceneObject& p = world.Create("Crate");
        p.transform().SetPosition(Vec3(0, 0, 2.5f));
        p.AddComponent<BoxCollider>().size = Vec3(0.5f);
        p.AddComponent<BoxCollider>().isTrigger = true;
        body = &p.AddComponent<PhysicsBody>();
        body->mass = 2;
        // Without gravity the body's speed comes from the throw alone, and a dropped crate can be
        // checked for zero velocity.
        body->useGravity = false;
        audio = &p.AddComponent<AudioSource>();
        // Keeps the source quiet from the start, so that playing after a throw can only come from
        // the throw.
        audio->playOnAwake = false;
        prop = &p.AddComponent<ThrowObject>();
        prop->playerCam = camera;
        prop->throwForce = 500;
        prop->soundToPlay = {Clip(1)};
        Steps(1);
    }
    // Press and release fall in separate steps, so a second call counts as a new press. Each call
    // advances the world by two steps.
    void Use() {
        Input::FeedKey("F", true);  // the desktop's "Use"
        Steps(1);
        Input::FeedKey("F", false);
        Steps(1);
    }
    // Button 0 throws a carried prop and button 1 drops it.
    void Click(int button) {
        Input::FeedMouseButton(button, true);
        Steps(1);
        Input::FeedMouseButton(button, false);
        Steps(1);
    }
    Transform* camera = nullptr;
    PhysicsBody* body = nullptr;
    AudioSource* audio = nullptr;
    ThrowObject* prop = nullptr;
};

TEST_F(PropTest, PickedUpAtReachCarriedAndThrownAlongTheView) {
    EXPECT_TRUE(prop->hasPlayer) << "exactly 2.5 away is within reach";
    Use();
    ASSERT_TRUE(prop->beingCarried);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(prop->transform().parent(), camera);
    // The crate hangs under the camera with a fixed offset, so moving the camera by 3 along Z must
    // move the crate by exactly the same.
    const Vec3 held = prop->transform().position();
    camera->SetPosition(camera->position() + Vec3(0, 0, 3));
    Steps(2);  // the camera stands still again before the throw
    EXPECT_NEAR(glm::length(prop->transform().position() - (held + Vec3(0, 0, 3))), 0, 1e-4f);

    Click(0);
    EXPECT_FALSE(prop->beingCarried);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(prop->transform().parent(), nullptr);
    // One step of 500 N on 2 kg: 5 m/s along the camera's forward (+X).
    EXPECT_NEAR(body->velocity().x, 500 * 0.02f / 2, 0.05f);
    EXPECT_NEAR(body->velocity().z, 0, 0.05f);
    EXPECT_TRUE(audio->isPlaying());
}

TEST_F(PropTest, OutOfReachNothingAndTheSecondaryButtonOrATriggerDropIt) {
    // Just beyond the reach of 2.5. The steps inside Use() refresh hasPlayer for the new position,
    // so no extra step is needed.
    prop->transform().SetPosition(Vec3(0, 0, 2.6f));
    Use();
    EXPECT_FALSE(prop->hasPlayer);
    EXPECT_FALSE(prop->beingCarried);

    prop->transform().SetPosition(Vec3(0, 0, 2));
    Use();
    ASSERT_TRUE(prop->beingCarried);
    Click(1);
    EXPECT_FALSE(prop->beingCarried);
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-3f) << "dropped, not thrown";

    // The drop left the crate where it was held, still within reach, so it can be picked up again
    // for the trigger case.
    Use();
    ASSERT_TRUE(prop->beingCarried);
    SceneObject& zone = world.Create("Zone");
    // Placed right on the carried crate, so the two overlap from the start and the following steps
    // can report the touch.
    zone.transform().SetPosition(prop->transform().position());
    zone.AddComponent<BoxCollider>().isTrigger = true;
    Steps(3);
    EXPECT_FALSE(prop->beingCarried) << "touched a trigger: falls without a throw";
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-3f);
}

TEST_F(PropTest, AThrowWhileTheLastSoundPlaysIsSilent) {
    audio->clip = Clip(1);
    audio->Play();
    AudioClipPtr before = audio->clip;
    // The list holds only a different clip, so any choice made from it would change audio->clip.
    // The unchanged pointer shows that the playing sound was left alone.
    prop->soundToPlay = {Clip(0.5f)};
    prop->RandomAudio();
    EXPECT_EQ(audio->clip, before);
}

TEST_F(PropTest, AReleasedProjectileStartsAtTheReleasersPose) {
    // The template is inactive and is handed over only after the first call, which has to return
    // null without one.
    SceneObject& arrow = world.Create("Arrow");
    arrow.SetActive(false);
    SceneObject& archer = world.Create("Archer");
    archer.transform().SetPosition(Vec3(3, 1.4f, -2));
    // Pitch and yaw are both turned, so a projectile that took over only one of them would fail
    // the angle check.
    archer.transform().SetRotation(EulerToQuat(Vec3(-10, 35, 0)));
    auto& w = archer.AddComponent<WeaponScript>();
    EXPECT_EQ(w.RealeaseArrow(), nullptr) << "no template: nothing";
    w.Bullet = &arrow;
    SceneObject* shot = w.RealeaseArrow();
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(glm::length(shot->transform().position() - Vec3(3, 1.4f, -2)), 0, 1e-5f);
    EXPECT_NEAR(AngleBetween(shot->transform().rotation(), archer.transform().rotation()), 0,
                0.01f);
}

}  // namespace
}  // namespace tf::test
