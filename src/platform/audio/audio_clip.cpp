#include "platform/audio/audio_clip.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip_library.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace tf {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& o, std::uint16_t v) {
    o.push_back(static_cast<std::uint8_t>(v));
    o.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::int16_t FromFloat(float f) {
    if (!(f == f)) return 0;  // NaN
    f = f < -1 ? -1 : (f > 1 ? 1 : f);
    return static_cast<std::int16_t>(std::lround(f * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate < 8000 ? 8000 : (sampleRate > 192000 ? 192000 : sampleRate)),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
    // A trailing partial frame would make every consumer special-case it.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClipPtr AudioClip::LoadWav(const std::string& path, std::string name,
                                std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be opened");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return DecodeWav(bytes, path, std::move(name), errors);
}

AudioClipPtr AudioClip::DecodeWav(const std::vector<std::uint8_t>& b, const std::string& origin,
                                  std::string name, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& what) {
        errors.push_back(origin + ": " + what);
        return nullptr;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = U32(&b[pos + 4]);
        const std::uint8_t* body = &b[pos + 8];
        std::size_t avail = b.size() - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return fail("truncated format chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 40 && avail >= 40)
                format = U16(body + 24);  // extensible
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = body;
            dataSize = size < avail ? size : avail;  // a truncated file keeps what it has
        }
        pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 2)
        return fail(std::to_string(channels) + " channels (only mono and stereo are played)");
    if (rate < 8000 || rate > 192000)
        return fail("sample rate " + std::to_string(rate) + " Hz is out of range 8000..192000");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        return fail("unsupported sample format " + std::to_string(format) + " with " +
                    std::to_string(bits) + " bits");
    std::size_t width = static_cast<std::size_t>(bits / 8);
    std::size_t count = dataSize / width;
    std::vector<std::int16_t> s(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * width;
        if (flt) {
            float f;
            std::memcpy(&f, p, 4);
            s[i] = FromFloat(f);
        } else if (bits == 8) {
            s[i] = static_cast<std::int16_t>((p[0] - 128) << 8);
        } else {
            // Little-endian signed; keep the top 16 bits.
            s[i] = static_cast<std::int16_t>(p[width - 2] | (p[width - 1] << 8));
        }
    }
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(s));
}

AudioClipPtr AudioClip::LoadOgg(const std::string& path, std::string name,
                                std::vector<std::string>& errors) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &out);
    if (frames < 0 || !out) {
        errors.push_back(path + ": not a readable Ogg Vorbis file");
        if (out) std::free(out);
        return nullptr;
    }
    if (channels < 1 || channels > 2) {
        std::free(out);
        errors.push_back(path + ": " + std::to_string(channels) +
                         " channels (only mono and stereo are played)");
        return nullptr;
    }
    std::vector<std::int16_t> s(out, out + static_cast<std::size_t>(frames) * channels);
    std::free(out);
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(s));
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    std::vector<std::uint8_t> o;
    auto bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    o.insert(o.end(), {'R', 'I', 'F', 'F'});
    Put32(o, 36 + bytes);
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(o, 16);
    Put16(o, 1);
    Put16(o, static_cast<std::uint16_t>(channels_));
    Put32(o, static_cast<std::uint32_t>(sampleRate_));
    Put32(o, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    Put16(o, static_cast<std::uint16_t>(channels_ * 2));
    Put16(o, 16);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    Put32(o, bytes);
    for (std::int16_t v : samples_) Put16(o, static_cast<std::uint16_t>(v));
    return o;
}

void CodecTraits<AudioClipPtr>::Read(const Value& v, AudioClipPtr& out, ReadContext& ctx) {
    if (v.IsNull()) {
        out.reset();
        return;
    }
    if (!v.IsString()) {
        ctx.Error(v.line(), "expected a sound clip name, found " + std::string(v.KindName()));
        return;
    }
    std::string problem;
    AudioClipPtr clip = AudioClipLibrary::Get().Find(v.AsString(), &problem);
    if (!clip) {
        ctx.Error(v.line(), problem);
        return;
    }
    out = std::move(clip);
}

Value CodecTraits<AudioClipPtr>::Write(const AudioClipPtr& in) {
    return in ? Value(in->name()) : Value();
}

}  // namespace tf
