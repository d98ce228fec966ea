/*
 * Reads a round count from content, leaving the output untouched on any error: 3.0 becomes 3,
 * while 2.5 is reported.
 */
#include "combat/round_count.h"

#include <cmath>

namespace tf {

void CodecTraits<RoundCount>::Read(const Value& v, RoundCount& out, ReadContext& ctx) {
    if (!v.IsNumber() || std::floor(v.AsDouble()) != v.AsDouble()) {
        ctx.Error(v.line(), std::string("expected a whole count, found ") +
                                (v.IsNumber() ? "a fractional number" : v.KindName()));
        return;
    }
    const double d = v.AsDouble();
    // Checked while still a double, because converting a value beyond int's range is undefined.
    if (d < 0 || d > RoundCount::kMax) {
        ctx.Error(v.line(), "count out of range (0 to " + std::to_string(RoundCount::kMax) + ")");
        return;
    }
    out.value = static_cast<int>(d);
}

}  // namespace tf
