// The input bindings file, read from disk as the game reads it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/input/input_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::SetLogToStderr(false);  // damaged input is logged by design; the fuzzer needs no copy
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tenfold-fuzz-bindings-" + std::to_string(::getpid())))
                                        .string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tf::InputBindings bindings;
    std::vector<std::string> errors;
    tf::InputBindings::Load(path, bindings, errors);
    return 0;
}
