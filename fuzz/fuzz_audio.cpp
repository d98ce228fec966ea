// WAV and Ogg decoding: the bytes are decoded as a WAV from memory and as an Ogg file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::SetLogToStderr(false);  // damaged input is logged by design; the fuzzer needs no copy
    std::vector<std::string> errors;
    std::vector<std::uint8_t> bytes(data, data + size);
    tf::AudioClip::DecodeWav(bytes, "fuzz.wav", "fuzz", errors);
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tenfold-fuzz-" + std::to_string(::getpid()) + ".ogg"))
                                        .string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tf::AudioClip::LoadOgg(path, "fuzz", errors);
    return 0;
}
