#pragma once
// Tells whether an integer is one of an enum's named values, with no list kept by hand: the
// compiler's own spelling of a template argument names an enumerator ("tf::CoverType::half")
// and writes any other value as a cast ("(tf::CoverType)99"). Values -8..63 are probed, which
// covers every enum that content stores; anything else counts as unnamed.
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tf::enum_names {

inline constexpr int kFirst = -8;
inline constexpr int kCount = 72;

template <class E, E V>
constexpr bool Named() {
    std::string_view f = __PRETTY_FUNCTION__;
    auto at = f.rfind("V = ");
    return at != std::string_view::npos && at + 4 < f.size() && f[at + 4] != '(' &&
           (f[at + 4] < '0' || f[at + 4] > '9') && f[at + 4] != '-';
}

template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> Table(std::integer_sequence<int, I...>) {
    return {Named<E, static_cast<E>(I + kFirst)>()...};
}

template <class E>
bool IsNamed(int value) {
    static constexpr auto table = Table<E>(std::make_integer_sequence<int, kCount>{});
    int i = value - kFirst;
    return i >= 0 && i < kCount && table[static_cast<std::size_t>(i)];
}

// The named values, lowest first, for messages: "0..1" or "0, 2, 5".
template <class E>
std::string List() {
    std::string out;
    int runStart = 0, prev = 0;
    bool any = false;
    auto flush = [&] {
        if (!any) return;
        if (!out.empty()) out += ", ";
        out += std::to_string(runStart);
        if (prev != runStart) out += (prev == runStart + 1 ? ", " : "..") + std::to_string(prev);
    };
    for (int v = kFirst; v < kFirst + kCount; ++v) {
        if (!IsNamed<E>(v)) continue;
        if (any && v == prev + 1) {
            prev = v;
            continue;
        }
        flush();
        runStart = prev = v;
        any = true;
    }
    flush();
    return out;
}

}  // namespace tf::enum_names
