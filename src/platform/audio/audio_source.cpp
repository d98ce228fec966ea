/*
 * Starts voices on the current audio system and keeps their ids, one for the main clip and a list
 * for one-shots. An emitter joins the scene's source list when a voice starts and leaves it in
 * Stop, or in Refresh once its last voice has ended. AudioSystem::Render calls Refresh on the
 * listed emitters, which is how a change of volume, pitch or position reaches a voice already
 * sounding.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace tf {

void AudioSource::Play() {
    AudioSystem* sys = AudioSystem::Current();
    if (!sys) return;
    if (main_) sys->backend().Stop(main_);
    // Yields 0 when there is no clip or the backend cannot play it; the emitter then has no main
    // voice and is not listed on its account.
    main_ = sys->Start(scene(), clip, loop, this, 1);
    if (main_) AudioScene::Add(scene().Extension<AudioScene>().sources, this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    AudioSystem* sys = AudioSystem::Current();
    if (!sys || !c) return;
    if (volumeScale < 0) volumeScale = 0;
    VoiceId id = sys->Start(scene(), c, false, this, volumeScale);
    if (!id) return;
    // The scale is kept so Refresh can apply it to the current volume: scale 0.4 gives 0.2 at
    // volume 0.5, and 0.4 once volume rises to 1.
    oneShots_.push_back({id, volumeScale});
    AudioScene::Add(scene().Extension<AudioScene>().sources, this);
}

// Runs on disable, on destroy and again from the destructor; clearing the ids makes the later
// calls find nothing to stop.
void AudioSource::Stop() {
    if (AudioSystem* sys = AudioSystem::Current()) {
        if (main_) sys->backend().Stop(main_);
        for (const auto& o : oneShots_) sys->backend().Stop(o.id);
    }
    main_ = 0;
    oneShots_.clear();
    if (auto* as = scene().FindExtension<AudioScene>()) AudioScene::Remove(as->sources, this);
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = AudioSystem::Current();
    if (!sys) return false;
    if (main_ && sys->backend().IsPlaying(main_)) return true;
    for (const auto& o : oneShots_)
        if (sys->backend().IsPlaying(o.id)) return true;
    return false;
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& c, const Vec3& position, float volume) {
    AudioSystem* sys = AudioSystem::Current();
    Engine* engine = Engine::Current();
    if (!sys || !engine) return;
    sys->StartAtPoint(engine->scene(), c, position, volume);
}

void AudioSource::Refresh() {
    AudioSystem* sys = AudioSystem::Current();
    if (!sys) return;
    AudioBackend& b = sys->backend();
    Vec3 p = transform().position();
    auto mix = [&](float scale) {
        return sys->MixFor(scene(), p, volume * scale, pitch, spatialBlend, minDistance,
                           maxDistance, mute);
    };
    if (main_) {
        if (b.IsPlaying(main_)) {
            b.Update(main_, mix(1));
        } else {
            // A voice that ended by itself still needs Stop, which releases it in the backend.
            b.Stop(main_);
            main_ = 0;
        }
    }
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (b.IsPlaying(o.id)) {
            b.Update(o.id, mix(o.scale));
            return false;
        }
        b.Stop(o.id);
        return true;
    });
    // Leaves the list only when no voice remains, so a lone one-shot keeps getting updates.
    if (!main_ && oneShots_.empty())
        if (auto* as = scene().FindExtension<AudioScene>()) AudioScene::Remove(as->sources, this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace tf
