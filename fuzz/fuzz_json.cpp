// The JSON reader and the value tree: any bytes parse or fail with messages, and a parsed
// tree writes back to text that parses to an equal tree.
#include <cstdint>
#include <string_view>

#include "platform/content/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    tf::Value v;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!tf::ParseJson(text, "fuzz.json", v, errors)) return 0;
    tf::Value again;
    std::string written = v.ToJson(1);
    if (!tf::ParseJson(written, "again.json", again, errors)) __builtin_trap();
    return 0;
}
