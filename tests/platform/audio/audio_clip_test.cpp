// Decoding, naming and the generated effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/sound_effect_synth.h"
#include "platform/content/content_library.h"
#include "platform/content/json_reader.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Three interleaved stereo frames whose second one holds both 16-bit extremes, so a clamp or sign
// slip in either direction shows up. The tests below also patch and cut these bytes, relying on
// the encoder writing the plain 44-byte WAV header.
std::vector<std::uint8_t> StereoWav() {
    AudioClip c("s", 11025, 2, {100, -100, 32767, -32768, 0, 5});
    return c.EncodeWav();
}

TEST(AudioClip, WavRoundTripKeepsFormatAndSamples) {
    std::vector<std::string> errors;
    auto clip = AudioClip::DecodeWav(StereoWav(), "mem.wav", "s", errors);
    ASSERT_TRUE(clip) << errors.front();
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 11025);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{100, -100, 32767, -32768, 0, 5}));
}

TEST(AudioClip, WavOtherSampleWidthsConvertToSixteenBits) {
    // 8-bit unsigned and 32-bit float, one mono frame each of "full positive".
    auto make = [](int format, int bits, std::vector<std::uint8_t> sample) {
        // A clip with no samples encodes to a bare header, which is then patched in place: byte 20
        // holds the format tag (1 for PCM, 3 for float), byte 34 the bits per sample and byte 40
        // the low byte of the data size. Only that one size byte is written, so a sample must stay
        // under 256 bytes. The byte rate and block size keep their 16-bit values.
        std::vector<std::uint8_t> b = AudioClip("x", 8000, 1, {}).EncodeWav();
        b[20] = static_cast<std::uint8_t>(format);
        b[34] = static_cast<std::uint8_t>(bits);
        b[40] = static_cast<std::uint8_t>(sample.size());
        b.insert(b.end(), sample.begin(), sample.end());
        return b;
    };
    std::vector<std::string> errors;
    auto u8 = AudioClip::DecodeWav(make(1, 8, {255}), "u8", "a", errors);
    float one = 1.0f;
    std::vector<std::uint8_t> f(4);
    std::memcpy(f.data(), &one, 4);
    auto f32 = AudioClip::DecodeWav(make(3, 32, f), "f32", "b", errors);
    ASSERT_TRUE(u8 && f32) << (errors.empty() ? "" : errors.front());
    // Unsigned 8-bit audio rests at 128, so 255 becomes 255 - 128 = 127, and the shift by 8 gives
    // 32512, slightly short of full scale.
    EXPECT_EQ(u8->samples()[0], 127 << 8);
    // Float 1.0 has to land on 32767, since 32768 would not fit in a signed 16-bit sample.
    EXPECT_EQ(f32->samples()[0], 32767);
}

TEST(AudioClip, BadWavFilesAreReportedWithTheirName) {
    auto good = StereoWav();
    auto threeChannels = good;
    // Byte 22 is the low byte of the channel count.
    threeChannels[22] = 3;
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the cut
    // falls just before the data chunk.
    auto noData = std::vector<std::uint8_t>(good.begin(), good.begin() + 36);
    auto adpcm = good;
    // Format tag 2 is ADPCM, and the same number is expected back in the message.
    adpcm[20] = 2;
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{'n', 'o', 'p', 'e'}, "not a WAV file"},
        {threeChannels, "3 channels"},
        {noData, "no data chunk"},
        {adpcm, "unsupported sample format 2"},
    };
    for (const auto& [bytes, message] : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(AudioClip::DecodeWav(bytes, "hit.wav", "hit", errors));
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(errors[0].rfind("hit.wav: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(AudioClip::LoadOgg("/nonexistent/x.ogg", "x", errors));
    EXPECT_FALSE(errors.empty());
}

TEST(AudioClip, OggVorbisDecodesBothChannels) {
    // A quarter second at 22,050 Hz: a 440 Hz tone on the left, silence on the right.
    std::vector<std::string> errors;
    auto clip = AudioClip::LoadOgg(AUDIO_TEST_DATA "/left_tone.ogg", "left_tone", errors);
    ASSERT_TRUE(clip) << errors.front();
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_NEAR(clip->length(), 0.25, 0.01);
    double left = 0, right = 0;
    // Samples are interleaved, so even indices are left and odd ones right.
    for (std::size_t i = 0; i + 1 < clip->samples().size(); i += 2) {
        left += std::abs(clip->samples()[i]);
        right += std::abs(clip->samples()[i + 1]);
    }
    // The codec is lossy, so the silent side is compared by ratio instead of being required to be
    // exactly zero.
    EXPECT_GT(left, 20 * right);
}

TEST(AudioClip, ADamagedOggHeaderFailsCleanly) {
    // Found by the fuzzer: a codebook that asks for an impossible allocation, after which the
    // decoder's own error path freed pointers it never set.
    std::vector<std::string> errors;
    EXPECT_FALSE(AudioClip::LoadOgg(AUDIO_TEST_DATA "/damaged_setup.ogg", "damaged", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a readable Ogg Vorbis file"), std::string::npos);
}

TEST(AudioClip, GeneratedEffectsAreAudibleShortAndRepeatable) {
    for (const std::string& name : SoundEffectSynth::Names()) {
        auto a = SoundEffectSynth::Generate(name);
        ASSERT_TRUE(a) << name;
        EXPECT_GT(a->length(), 0.03) << name;
        EXPECT_LE(a->length(), 3.0) << name;
        int peak = 0;
        // The peak is taken as an int because the magnitude of -32768 is 32768, which a 16-bit
        // value cannot hold.
        for (auto v : a->samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 20000) << name;  // normalised, never silent
        // A second generation must match sample for sample, so any noise in an effect has to come
        // from a repeatable sequence.
        EXPECT_EQ(a->samples(), SoundEffectSynth::Generate(name)->samples()) << name;
    }
    EXPECT_FALSE(SoundEffectSynth::Generate("no_such_effect"));
}

TEST(AudioClipLibrary, FilesReplaceGeneratedEffectsAndNamesStayInsideContent) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/audio");
    // The content root and the clip cache are process-wide, so the old root is kept here and put
    // back at the end for the tests that follow.
    std::string oldRoot = ContentLibrary::Get().root();
    ContentLibrary::Get().SetRoot(dir.path());
    auto bytes = AudioClip("gunshot", 8000, 1, {1, 2, 3}).EncodeWav();
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the library looks for it.
    std::ofstream(dir.File("audio/gunshot.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir.File("audio/broken.wav")) << "garbage";
    AudioClipLibrary& lib = AudioClipLibrary::Get();
    // Clips cached by an earlier test would otherwise answer instead of the files just written.
    lib.Clear();

    // Three frames can only be the file: generated effects last more than 0.03 s, far longer than
    // this.
    EXPECT_EQ(lib.Find("gunshot")->frames(), 3u);     // the recording wins
    EXPECT_GT(lib.Find("siren")->frames(), 1000u);    // no file: generated
    EXPECT_EQ(lib.Find("siren"), lib.Find("siren"));  // cached
    std::string problem;
    EXPECT_FALSE(lib.Find("broken", &problem));
    EXPECT_NE(problem.find("broken.wav: not a WAV file"), std::string::npos) << problem;
    // These cover climbing out with "..", at the start or midway, an absolute path, an empty path
    // segment and a leading dot. Each is refused as a name, not reported as a missing file.
    for (const char* bad : {"../secret", "/etc/passwd", "a//b", "music/../../x", ".hidden", ""}) {
        EXPECT_FALSE(lib.Find(bad, &problem)) << bad;
        EXPECT_NE(problem.find("not a sound clip name"), std::string::npos) << bad;
    }
    ContentLibrary::Get().SetRoot(oldRoot);
    // Drops the clips found under the temporary root, so the recorded gunshot does not outlive its
    // directory.
    lib.Clear();
}

TEST(AudioClipLibrary, ContentFieldsNameClipsAndReportUnknownOnesWithTheLine) {
    Value v;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseJson("[\"click\",\n null,\n \"nothing_here\",\n 5]", "scene.json", v, errors));
    ReadContext ctx;
    ctx.file = "scene.json";
    AudioClipPtr clips[4];
    // The slot starts filled so that reading null is seen to clear it, not merely to leave it
    // alone.
    clips[1] = SoundEffectSynth::Tone("x", 100, 0.1f);
    for (int i = 0; i < 4; ++i) CodecFor<AudioClipPtr>().Read(v.items()[i], &clips[i], ctx);
    ASSERT_TRUE(clips[0]);
    EXPECT_EQ(CodecFor<AudioClipPtr>().Write(&clips[0]), Value("click"));
    EXPECT_FALSE(clips[1]);
    // Null is a valid "no clip" and adds no error. The two bad elements each add one, and reading
    // carries on after the first.
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0], "scene.json:3: unknown sound clip 'nothing_here'");
    EXPECT_EQ(ctx.errors[1], "scene.json:4: expected a sound clip name, found an integer");
}

}  // namespace
}  // namespace tf
