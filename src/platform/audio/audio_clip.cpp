/*
 * Turns WAV and Ogg Vorbis data into clips of interleaved 16-bit samples, writes a clip back out
 * as WAV, and maps clip references in content to and from names. Both loaders read the whole file
 * into memory and check its headers before converting samples; on failure they append a message to
 * the caller's error list and return null. Ogg files pass a header check here before stb_vorbis
 * sees them. Every decoded clip goes through the constructor, which forces rate, channel count and
 * length into the form that consumers rely on.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip_library.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
// An Ogg file of at most 64 MB, decoded to at most 30 minutes of stereo at 48 kHz; the
// decoder's set-up data (codebooks, floors) fits 4 MB for any file an encoder writes.
constexpr std::size_t kMaxOggBytes = 64u << 20;
// Counts samples over both channels: 30 × 60 × 48000 × 2 = 172,800,000, about 346 MB at two bytes
// each. A mono file therefore gets twice the playing time before it is cut.
constexpr std::size_t kMaxOggSamples = 30u * 60 * 48000 * 2;
constexpr std::size_t kOggSetupBytes = 4u << 20;

// Works from the highest byte down, so bytes 01 02 00 00 give 0x201 = 513. The cast to unsigned
// char keeps a byte of 0x80 or more from sign-extending over the others. The caller must make sure
// that four bytes exist at `at`.
std::uint32_t Le32(const std::string& p, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[at + i]);
    return v;
}

// The first two Vorbis packets (identification and comments), reassembled from the Ogg
// pages. The system decoder trusts the lengths in the comment packet (a damaged one makes it
// write far outside its memory), so they are checked here before it sees the file.
bool VorbisHeadersAreSound(const std::vector<unsigned char>& b) {
    // The last entry is the packet still being filled, so a size of 3 means that the first two are
    // complete.
    std::vector<std::string> packets(1);
    std::size_t pos = 0;
    while (packets.size() <= 2 && pos + 27 <= b.size() && std::memcmp(&b[pos], "OggS", 4) == 0) {
        const std::size_t segments = b[pos + 26];
        std::size_t body = pos + 27 + segments;
        if (body > b.size()) return false;
        // Ogg cuts a packet into segments of 255 bytes and ends it with a shorter one: 600 bytes
        // are stored as 255, 255, 90, and 510 bytes as 255, 255, 0. A packet may run on into the
        // next page, which works because packets.back() outlives the page loop.
        for (std::size_t i = 0; i < segments && packets.size() <= 2; ++i) {
            const std::size_t len = b[pos + 27 + i];
            if (body + len > b.size()) return false;
            packets.back().append(reinterpret_cast<const char*>(&b[body]), len);
            body += len;
            if (len < 255) packets.emplace_back();
        }
        pos = body;
    }
    if (packets.size() <= 2) return false;
    const std::string& id = packets[0];
    // After the seven-byte signature come the version (must be 0), the channel count at byte 11
    // and the sample rate at byte 12; neither of the last two may be zero.
    if (id.size() < 30 || id.compare(0, 7, "\x01vorbis") != 0 || Le32(id, 7) != 0 || id[11] == 0 ||
        Le32(id, 12) == 0)
        return false;
    // One byte holds both block sizes as powers of two, the small one in the low half: 0xB8 gives
    // 8 and 11, so blocks of 256 and 2048 samples.
    const int small = static_cast<unsigned char>(id[28]) & 15,
              large = static_cast<unsigned char>(id[28]) >> 4;
    if (small < 6 || large > 13 || small > large) return false;
    const std::string& c = packets[1];
    if (c.size() < 15 || c.compare(0, 7, "\x03vorbis") != 0) return false;
    std::size_t at = 7;
    // Compares against the bytes left instead of computing at + n, which a huge length could wrap.
    // `at` never passes c.size(), so the subtraction cannot go below zero.
    auto take = [&](std::size_t n) {
        if (n > c.size() - at) return false;
        at += n;
        return true;
    };
    std::uint32_t vendor = Le32(c, at);
    if (!take(4) || !take(vendor) || c.size() - at < 4) return false;
    std::uint32_t count = Le32(c, at);
    if (!take(4)) return false;
    // The count itself is unchecked, but each entry uses up at least its four length bytes, so an
    // inflated count fails as soon as the packet runs out.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (c.size() - at < 4) return false;
        std::uint32_t len = Le32(c, at);
        if (!take(4) || !take(len)) return false;
    }
    return true;
}
}  // namespace

namespace tf {
namespace {

// The top byte is widened before its shift, since 0x80 or more shifted by 24 does not fit a signed
// int.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Low byte first, as WAV requires: 0x12345678 is appended as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& o, std::uint16_t v) {
    o.push_back(static_cast<std::uint8_t>(v));
    o.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::int16_t FromFloat(float f) {
    // NaN fails both comparisons in the clamp below and would reach lround unchanged, so it has to
    // be caught first.
    if (!(f == f)) return 0;  // NaN
    // Clamping before scaling keeps the result within 16 bits: 1.5 becomes 32767, 0.5 becomes
    // 16384 and -1 becomes -32767.
    f = f < -1 ? -1 : (f > 1 ? 1 : f);
    return static_cast<std::int16_t>(std::lround(f * 32767.0f));
}

}  // namespace

// Out-of-range arguments are adjusted, not refused: a rate of 4000 becomes 8000, and any channel
// count other than 2 becomes mono. Five stereo samples are cut to four, leaving two whole frames.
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

// Walks the chunks first and judges them afterwards, so format and data may come in either order
// and unknown chunks are skipped. If a chunk type is repeated, the last one counts. `origin` only
// prefixes the error messages.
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
        // `size` is what the chunk claims and `avail` what the buffer really holds after the chunk
        // header; reads have to respect both.
        std::size_t avail = b.size() - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return fail("truncated format chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format field, at offset 24.
            if (format == 0xFFFE && size >= 40 && avail >= 40)
                format = U16(body + 24);  // extensible
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = body;
            dataSize = size < avail ? size : avail;  // a truncated file keeps what it has
        }
        // Chunks are padded to an even length that the size field leaves out: a 5-byte chunk moves
        // pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 2)
        return fail(std::to_string(channels) + " channels (only mono and stereo are played)");
    // A stored rate of 2^31 or more turns negative in the cast to int and is refused by the lower
    // bound.
    if (rate < 8000 || rate > 192000)
        return fail("sample rate " + std::to_string(rate) + " Hz is out of range 8000..192000");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        return fail("unsupported sample format " + std::to_string(format) + " with " +
                    std::to_string(bits) + " bits");
    std::size_t width = static_cast<std::size_t>(bits / 8);
    // Drops a trailing partial sample; the constructor then drops a partial frame. The format
    // check above guarantees a width of 1 to 4, so this never divides by zero.
    std::size_t count = dataSize / width;
    std::vector<std::int16_t> s(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * width;
        if (flt) {
            float f;
            std::memcpy(&f, p, 4);
            s[i] = FromFloat(f);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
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
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size cap also keeps the cast of bytes.size() to int below in range.
    if (!in || bytes.empty() || bytes.size() > kMaxOggBytes || !VorbisHeadersAreSound(bytes)) {
        errors.push_back(path + ": not a readable Ogg Vorbis file");
        return nullptr;
    }
    // The decoder's set-up memory comes from a buffer of ours, never from malloc: a damaged
    // header that asks for more than the buffer fails cleanly, where the decoder's own
    // out-of-memory path frees pointers it never set.
    std::vector<char> arena(kOggSetupBytes);
    // The decoder works inside this buffer, so `arena` has to stay alive until stb_vorbis_close.
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
    if (!v) {
        errors.push_back(path + ": not a readable Ogg Vorbis file");
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    // Has to come before the decode loop, which uses info.channels to size what it copies out of
    // `chunk`.
    if (info.channels < 1 || info.channels > 2) {
        stb_vorbis_close(v);
        errors.push_back(path + ": " + std::to_string(info.channels) +
                         " channels (only mono and stereo are played)");
        return nullptr;
    }
    std::vector<std::int16_t> s;
    short chunk[4096];
    for (;;) {
        // The last argument is the room in shorts, while the result counts frames per channel: a
        // stereo call yields at most 2048 frames, filling all 4096 shorts. Zero means the stream
        // has ended.
        int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, chunk, 4096);
        if (frames <= 0) break;
        s.insert(s.end(), chunk, chunk + frames * info.channels);
        if (s.size() > kMaxOggSamples) break;  // longer than any sound we play: cut
    }
    stb_vorbis_close(v);
    // Sound headers with no audio behind them count as a failure, so a loaded Ogg clip is never
    // empty.
    if (s.empty()) {
        errors.push_back(path + ": not a readable Ogg Vorbis file");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(info.sample_rate),
                                       info.channels, std::move(s));
}

// Writes a 44-byte header and then the samples as 16-bit PCM, a form that DecodeWav reads back to
// the same sample values.
std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    std::vector<std::uint8_t> o;
    auto bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    o.insert(o.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own eight leading bytes, hence 44 - 8 = 36 plus the data: two
    // samples give 36 + 4 = 40.
    Put32(o, 36 + bytes);
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(o, 16);
    Put16(o, 1);
    Put16(o, static_cast<std::uint16_t>(channels_));
    Put32(o, static_cast<std::uint32_t>(sampleRate_));
    // Bytes per second: 48000 Hz stereo gives 48000 × 2 × 2 = 192000.
    Put32(o, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    Put16(o, static_cast<std::uint16_t>(channels_ * 2));
    Put16(o, 16);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    Put32(o, bytes);
    for (std::int16_t v : samples_) Put16(o, static_cast<std::uint16_t>(v));
    return o;
}

// Null clears the reference. On an error `out` keeps its earlier value and the problem is reported
// at the value's line.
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

// Stores just the name, so a clip built in code can be read back only while the library can find
// that name.
Value CodecTraits<AudioClipPtr>::Write(const AudioClipPtr& in) {
    return in ? Value(in->name()) : Value();
}

}  // namespace tf
