#pragma once
// Words of a replay file (docs/replays.md): names and paths are percent-escaped, so a space,
// '%' or a byte outside printable ASCII never breaks a line into the wrong words. The empty
// word is written "%-".
#include <string>
#include <string_view>

namespace tf {

std::string ReplayEscape(std::string_view s);
// False on a bad escape.
bool ReplayUnescape(std::string_view s, std::string& out);

// A byte that stands for itself in a word.
inline bool PlainReplayByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%'; }
inline constexpr char kReplayHexDigits[] = "0123456789abcdef";

}  // namespace tf
