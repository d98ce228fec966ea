#pragma once
// A count of rounds or grenades in content. It behaves as an int in code; content that gives
// a negative or absurdly large value is reported as "file:line: ..." and the default is kept,
// so a typo cannot hand the player minus five magazines or two billion rockets.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

struct RoundCount {
    static constexpr int kMax = 100000;
    int value = 0;

    constexpr RoundCount() = default;
    constexpr RoundCount(int v) : value(v) {}  // NOLINT: used as an int
    constexpr operator int() const { return value; }
    RoundCount& operator=(int v) {
        value = v;
        return *this;
    }
    RoundCount& operator-=(int v) {
        value -= v;
        return *this;
    }
    RoundCount& operator+=(int v) {
        value += v;
        return *this;
    }
};

template <>
struct CodecTraits<RoundCount> {
    static std::string Name() { return "count"; }
    static void Read(const Value& v, RoundCount& out, ReadContext& ctx);
    static Value Write(const RoundCount& in) { return Value(in.value); }
};

}  // namespace tf
