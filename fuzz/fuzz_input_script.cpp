// Input scripts: any text parses or fails per line; every parsed number is finite.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/input/script_input_feed.h"
#include "platform/runner/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::InputScript script;
    std::vector<std::string> errors;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "s.txt", errors))
        return 0;
    tf::CheckScriptNames(script, "s.txt", errors);
    for (const auto& e : script.events())
        if (!std::isfinite(e.time) || !std::isfinite(e.x) || !std::isfinite(e.y)) __builtin_trap();
    return 0;
}
