/*
 * Turns preference types and values into text and back, and decides whether two values are the
 * same as stored.
 */
#include "platform/prefs/pref_value.h"

#include <array>
#include <bit>
#include <charconv>

namespace tf {

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::kInt:
            return "int";
        case PrefType::kFloat:
            return "float";
        case PrefType::kString:
            return "string";
    }
    // Reached only by a number cast to PrefType that matches no enumerator.
    return "?";
}

std::optional<PrefType> ParsePrefType(std::string_view word) {
    // Compares with PrefTypeName's own words, so printing and parsing cannot drift apart; a new
    // type must join this list too.
    for (PrefType t : {PrefType::kInt, PrefType::kFloat, PrefType::kString})
        if (word == PrefTypeName(t)) return t;
    return std::nullopt;
}

std::string PrefValueText(const PrefValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    std::array<char, 64> buf{};
    std::to_chars_result r{};
    if (const auto* i = std::get_if<std::int32_t>(&v))
        r = std::to_chars(buf.data(), buf.data() + buf.size(), *i);
    else
        r = std::to_chars(buf.data(), buf.data() + buf.size(), std::get<float>(v));
    // to_chars writes no terminating zero, so r.ptr marks the end of the text.
    return std::string(buf.data(), r.ptr);
}

bool SameStoredValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // With == a NaN would count as changed at every rewrite.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace tf
