// The preference store's value decoding: the bytes are a prefs.db found in the data folder.
// Opening never crashes, and every value it keeps lists as text.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::SetLogToStderr(false);  // damaged input is logged by design; the fuzzer needs no copy
    namespace fs = std::filesystem;
    static const fs::path dir =
        fs::temp_directory_path() / ("tenfold-fuzz-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto store = tf::PreferenceStore::Open(dir.string());
    for (const auto& e : store->List()) (void)e.value.size();
    return 0;
}
