/*
 * Writes any string as one word without blanks or control bytes, and reads it back. Both
 * directions rely on a literal '%' being escaped itself, so that a '%' in a word always introduces
 * an escape or the empty-word mark.
 */
#include "platform/runner/replay_escape.h"

namespace tf {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// "a b%" becomes "a%20b%25".
std::string ReplayEscape(std::string_view s) {
    if (s.empty()) return "%-";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (PlainReplayByte(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kReplayHexDigits[c >> 4]);
            out.push_back(kReplayHexDigits[c & 15]);
        }
    }
    return out;
}

bool ReplayUnescape(std::string_view s, std::string& out) {
    out.clear();
    // This cannot clash with real text, because a literal "%-" is written "%25-".
    if (s == "%-") return true;  // the empty word
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        // Two digits must follow the '%', so a word ending in "%4" is refused. `out` then still
        // holds the part decoded so far.
        if (i + 2 >= s.size()) return false;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

}  // namespace tf
