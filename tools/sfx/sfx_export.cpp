// tenfold-sfx OUTDIR [NAME...]: writes OUTDIR/<name>.wav for every generated effect (or the
// ones named). Exit code 1 when a name is unknown or a file cannot be written.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/audio/sound_effect_synth.h"

// Handles the names one at a time, so an unknown name or a failed write is reported and skipped
// while the remaining effects are still exported.
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::cout << "usage: tenfold-sfx OUTDIR [NAME...]\neffects:";
        for (const auto& n : tf::SoundEffectSynth::Names()) std::cout << " " << n;
        std::cout << "\n";
        // A missing OUTDIR gives 2, distinct from the 1 of a failed export.
        return argc < 2 ? 2 : 0;
    }
    std::filesystem::path out(argv[1]);
    std::error_code ec;
    // A failure here does not throw; it surfaces below when the files cannot be opened.
    std::filesystem::create_directories(out, ec);
    // With OUTDIR alone argc is 2, so this range is empty and every effect is exported.
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = tf::SoundEffectSynth::Names();
    int status = 0;
    for (const auto& n : names) {
        auto clip = tf::SoundEffectSynth::Generate(n);
        if (!clip) {
            std::cerr << n << ": no such effect\n";
            status = 1;
            continue;
        }
        auto bytes = clip->EncodeWav();
        std::filesystem::path file = out / (n + ".wav");
        // Binary mode stops Windows from expanding 0x0A bytes in the audio.
        std::ofstream f(file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::cerr << file.string() << ": cannot be written\n";
            status = 1;
            continue;
        }
        std::cout << file.string() << "  " << clip->length() << " s\n";
    }
    return status;
}
