// What audio costs per frame and at load: steering sounding emitters, mixing real voices,
// synthesising the effects.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/audio/sound_effect_synth.h"
#include "platform/core/transform.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// A world with `n` looping positional emitters spread around a listener.
struct Crowd {
    explicit Crowd(int n, std::unique_ptr<AudioBackend> backend = nullptr) {
        world.engine().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        world.Create("Ears").AddComponent<AudioListener>();
        auto clip = SoundEffectSynth::Generate("run_foley");
        for (int i = 0; i < n; ++i) {
            SceneObject& o = world.Create("Emitter");
            o.transform().SetPosition(
                {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
            auto& s = o.AddComponent<AudioSource>();
            s.clip = clip;
            s.loop = true;
            s.spatialBlend = 1;
            s.Play();
        }
    }
    test::TestWorld world;
};

// One engine frame with `n` emitters sounding on the null backend (the headless cost).
void BM_FrameWithEmitters(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.world.Frames(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithEmitters)->Arg(0)->Arg(16)->Arg(64);

// Real mixing: 20 ms of 44.1 kHz stereo (one game frame at 50 Hz) with `n` voices.
void BM_LoopbackMix20ms(benchmark::State& state) {
    std::string error;
    auto al = OpenAlAudioBackend::OpenLoopback(44100, error);
    if (!al) {
        state.SkipWithError(error.c_str());
        return;
    }
    OpenAlAudioBackend* raw = al.get();
    Crowd crowd(static_cast<int>(state.range(0)), std::move(al));
    std::vector<std::int16_t> buf(882 * 2);
    for (auto _ : state) {
        crowd.world.Frames(1, 0.02f);
        raw->Render(buf.data(), 882);
        benchmark::DoNotOptimize(buf.data());
    }
}
BENCHMARK(BM_LoopbackMix20ms)->Arg(8)->Arg(32)->Arg(64);

// Generating every effect once (done at load).
void BM_SynthesiseAllEffects(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& n : SoundEffectSynth::Names())
            bytes += SoundEffectSynth::Generate(n)->samples().size() * 2;
    }
    state.counters["pcm_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf
