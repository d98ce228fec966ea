/*
 * Works out gain, direction and pitch for voices and passes them to the one backend it owns. Start
 * and StartAtPoint mix a voice before it sounds; Render then advances the backend and mixes
 * emitters and point sounds again, so moving sources and listeners are heard. The system built
 * last is the current one, and emitters reach it through Current.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace tf {
namespace {
AudioSystem* g_current = nullptr;

const AudioListener* ActiveListener(Scene& scene) {
    auto* as = scene.FindExtension<AudioScene>();
    if (!as) return nullptr;
    for (AudioListener* l : as->listeners)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}
}  // namespace

// A null argument is replaced by the silent backend, so backend_ is never null and the other
// methods use it unchecked. The earlier system is remembered, which lets systems nest if they are
// destroyed in reverse order.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      previous_(g_current) {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

NullAudioBackend* AudioSystem::null() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

std::unique_ptr<AudioBackend> AudioSystem::OpenDefault() {
    std::string error;
    if (auto al = OpenAlAudioBackend::OpenDevice(error)) return al;
    LogWarning({"audio"}, "audio: ", error, "; playing silently");
    return std::make_unique<NullAudioBackend>();
}

float AudioSystem::ListenerGain(Scene& scene) const { return ActiveListener(scene) ? 1.0f : 0.0f; }

VoiceMix AudioSystem::MixFor(Scene& scene, const Vec3& position, float volume, float pitch,
                             float spatialBlend, float minDistance, float maxDistance,
                             bool mute) const {
    VoiceMix m;
    m.pitch = std::clamp(pitch, 0.05f, 4.0f);
    const AudioListener* l = ActiveListener(scene);
    // A silenced voice gets zero gain but keeps its pitch and goes on playing, so it is heard
    // further along when sound returns.
    if (!l || mute) {
        m.gain = 0;
        return m;
    }
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const Transform& lt = l->transform();
    // Undoing the listener's rotation puts the offset in listener space: a source on its right has
    // positive X whichever way it faces.
    Vec3 rel = glm::inverse(lt.rotation()) * (position - lt.position());
    float d = glm::length(rel);
    // Inverse-distance fading, clamped to [minDistance, maxDistance], like a real room rolls off.
    float lo = std::max(minDistance, 0.01f);
    // std::clamp needs hi >= lo, and the floor of 0.01 on lo keeps the division below away from
    // zero.
    float hi = std::max(maxDistance, lo);
    // With distances 1 and 500, a source 4 units away gets 1 / 4 = 0.25 and anything past 500
    // stays at 0.002. At blend 0.5 the 0.25 becomes 0.5 + 0.125 = 0.625.
    float att = lo / (lo + (std::clamp(d, lo, hi) - lo));
    m.gain = std::clamp(volume, 0.0f, 1.0f) * ((1 - blend) + blend * att);
    // Pan: straight ahead (centred) for 2D, toward the source for positional.
    Vec3 toward = d > 1e-4f ? rel / d : Vec3(0, 0, 1);
    Vec3 dir = (1 - blend) * Vec3(0, 0, 1) + blend * toward;
    // At blend 0.5 a source directly behind cancels the forward vector, leaving no direction to
    // normalise; the voice is then centred.
    float n = glm::length(dir);
    m.direction = n > 1e-4f ? dir / n : Vec3(0, 0, 1);
    return m;
}

VoiceId AudioSystem::Start(Scene& scene, const AudioClipPtr& clip, bool loop, const AudioSource* e,
                           float volumeScale) {
    if (!clip || !e) return 0;
    VoiceMix mix = MixFor(scene, e->transform().position(), e->volume * volumeScale, e->pitch,
                          e->spatialBlend, e->minDistance, e->maxDistance, e->mute);
    return backend_->Start(clip, loop, mix, e->object().Path());
}

VoiceId AudioSystem::StartAtPoint(Scene& scene, const AudioClipPtr& clip, const Vec3& p,
                                  float volume) {
    if (!clip) return 0;
    // Pitch 1, fully positional, distances 1 and 500, not muted. Render repeats these values, so
    // both calls must change together or the sound shifts after its first frame.
    VoiceMix mix = MixFor(scene, p, volume, 1, 1, 1, 500, false);
    char label[80];
    std::snprintf(label, sizeof label, "point (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    VoiceId id = backend_->Start(clip, false, mix, label);
    if (id) points_.push_back({id, p, volume});
    return id;
}

void AudioSystem::Render(Scene& scene) {
    // Comes first so that voices ending in this step are released in the same call.
    backend_->Advance(Time::unscaledDeltaTime());
    if (auto* as = scene.FindExtension<AudioScene>()) {
        // Refresh may drop an emitter from the list when its last voice ended: walk a copy,
        // kept from frame to frame so the frame path allocates nothing.
        sourcesScratch_.assign(as->sources.begin(), as->sources.end());
        for (AudioSource* s : sourcesScratch_) s->Refresh();
    }
    std::erase_if(points_, [&](const PointVoice& p) {
        if (!backend_->IsPlaying(p.id)) {
            backend_->Stop(p.id);
            return true;
        }
        backend_->Update(p.id, MixFor(scene, p.position, p.volume, 1, 1, 1, 500, false));
        return false;
    });
}

void AudioSystem::OnSceneDeactivating(Scene&) {
    // Emitters stop as their objects go; sounds at points belong to the scene too.
    for (const auto& p : points_) backend_->Stop(p.id);
    // Without this the next Render would go on handling voices that were just stopped.
    points_.clear();
}

}  // namespace tf
