/*
 * Reads the text left to right in one pass, a number or range at a time, and adds its missions to
 * the result. Any error goes through one helper that writes the reason and empties the list, so a
 * failed parse never leaves half a result.
 */
#include "bot/mission_list.h"

#include <algorithm>
#include <cctype>

namespace tf {
namespace {

// Takes six digits at most, which keeps the value well inside an int; a seventh digit makes it
// fail. The index moves past whatever was read.
bool ReadNumber(const std::string& s, std::size_t& i, int& out) {
    const std::size_t start = i;
    long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < 6)
        v = v * 10 + (s[i++] - '0');
    out = static_cast<int>(v);
    return i > start && (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])));
}

}  // namespace

bool ParseMissionList(const std::string& text, int count, std::vector<int>& out, std::string& why) {
    out.clear();
    std::size_t i = 0;
    auto bad = [&](const std::string& what) {
        why = "'" + text + "': " + what + " (missions are 1 to " + std::to_string(count) +
              ", as 5, 1-10 or 1,3,9)";
        out.clear();
        return false;
    };
    if (text.empty()) return bad("no mission named");
    // The end itself is let in so that "5," comes round once more and fails for want of a number.
    while (i <= text.size()) {
        int a = 0, b = 0;
        if (!ReadNumber(text, i, a)) return bad("expected a mission number");
        b = a;
        if (i < text.size() && text[i] == '-') {
            ++i;
            if (!ReadNumber(text, i, b)) return bad("expected a mission number after '-'");
            if (b < a) return bad("a range runs from the lower mission to the higher");
        }
        // a <= b holds here, so one test at each end covers the range: "5-12" with 10 missions
        // reports 12.
        if (a < 1 || b > count) return bad("no mission " + std::to_string(a < 1 ? a : b));
        for (int m = a; m <= b; ++m)
            if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
        if (i == text.size()) break;
        if (text[i] != ',') return bad(std::string("unexpected '") + text[i] + "'");
        ++i;
    }
    return true;
}

}  // namespace tf
