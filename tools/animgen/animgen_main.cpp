// tenfold-animgen [OUT_DIR]: writes the player's clips (player_*.json) and the soldiers' into
// OUT_DIR, by default content/anim/clips below the current directory. Run from the repository's
// root.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "player_clips.h"
#include "soldier_clips.h"

// Exits with 2 for too many arguments, 0 after printing help, and 1 when the folder is missing or
// a clip fails to write. The first failure ends the run, and clips already renamed stay in place.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc > 2 ||
        (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: tenfold-animgen [OUT_DIR]  (default content/anim/clips)\n");
        return argc > 2 ? 2 : 0;
    }
    const fs::path dir = argc == 2 ? fs::path(argv[1]) : fs::path("content/anim/clips");
    std::error_code ec;
    // The folder has to exist beforehand, as it isn't created here; passing ec makes a failed
    // lookup return false instead of throwing.
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "%s: not a directory\n", dir.string().c_str());
        return 1;
    }
    int written = 0;
    auto files = tf::animgen::GeneratePlayerClips();
    for (auto& f : tf::animgen::GenerateSoldierClips()) files.push_back(std::move(f));
    for (const auto& f : files) {
        const fs::path path = dir / f.name;
        // Kept in the target folder so the rename stays on one filesystem and swaps the old clip
        // in one step.
        const fs::path tmp = dir / (f.name + ".tmp");
        {
            // This inner scope closes the stream, flushing its buffer, before the rename below.
            std::ofstream out(tmp, std::ios::binary);
            out << f.text;
            if (!out) {
                std::fprintf(stderr, "%s: cannot write\n", tmp.string().c_str());
                return 1;
            }
        }
        fs::rename(tmp, path, ec);
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), ec.message().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("wrote %d clips to %s\n", written, dir.string().c_str());
    return 0;
}
