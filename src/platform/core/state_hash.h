#pragma once
// A 64-bit running hash of simulation state, for replay checks: the same bytes in the same
// order give the same value on every run and machine of one build. Floats are hashed as their
// raw bits: with a deterministic simulation they come out bit-identical, and any drift, however
// small, is exactly what a replay must notice. Not a cryptographic hash; no allocation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace tf {

class StateHash {
public:
    void Add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            Mix(w);
        }
        if (n > 0) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, n);
            Mix(w ^ (static_cast<std::uint64_t>(n) << 56));
        }
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void AddValue(const T& v) { Add(&v, sizeof(T)); }
    // Length first, so "ab" + "c" and "a" + "bc" differ.
    void AddString(std::string_view s) {
        AddValue(static_cast<std::uint64_t>(s.size()));
        Add(s.data(), s.size());
    }
    std::uint64_t value() const {
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

private:
    void Mix(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9e3779b97f4a7c15ull;
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace tf
