#pragma once
// Reads JSON text into a Value tree whose nodes carry their source line. Problems come back as
// "file:line: message"; a bad file never throws or crashes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace tf {

// Lists and objects nest at most this deep; a deeper file is an error (the tree stays small
// enough for the code that walks it recursively).
inline constexpr std::size_t kMaxJsonDepth = 128;

// Returns false (and appends messages to `errors`) on a syntax error, a duplicate key or
// nesting deeper than kMaxJsonDepth.
bool ParseJson(std::string_view text, const std::string& file, Value& out,
               std::vector<std::string>& errors);
// Reads and parses a file; a missing or unreadable file is an error too.
bool ReadJsonFile(const std::string& path, Value& out, std::vector<std::string>& errors);

}  // namespace tf
