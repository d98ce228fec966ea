#pragma once
// Whether a soldier knows about the player (FieldOfView::EnemySeesThePlayerStatic): a bool
// that counts, over all soldiers, the times a raised flag is lowered. A scan skips relaying
// the alert to comrades who have it already (AlertedPack); the count tells it when a soldier
// may have dropped out of that state. Read and written as a bool; content, dumps and state
// hashes see a bool.
#include <cstdint>

#include "platform/core/reflect.h"

namespace tf {

class AlertFlag {
public:
    AlertFlag() = default;
    AlertFlag(bool on) : on_(on) {}  // NOLINT: stands for a bool
    AlertFlag(const AlertFlag& other) = default;
    AlertFlag& operator=(bool on) {
        if (on_ && !on) ++lowerings_;
        on_ = on;
        return *this;
    }
    AlertFlag& operator=(const AlertFlag& other) { return *this = other.on_; }
    operator bool() const { return on_; }  // NOLINT: stands for a bool

    // Flags lowered so far, by anyone.
    static std::uint64_t Lowerings() { return lowerings_; }

private:
    bool on_ = false;
    static inline std::uint64_t lowerings_ = 0;
};

template <>
struct CodecTraits<AlertFlag> {
    static std::string Name() { return CodecTraits<bool>::Name(); }
    static void Read(const Value& v, AlertFlag& out, ReadContext& ctx) {
        bool on = out;
        CodecTraits<bool>::Read(v, on, ctx);
        out = on;
    }
    static Value Write(const AlertFlag& in) { return CodecTraits<bool>::Write(in); }
    static void Copy(AlertFlag& dst, const AlertFlag& src, const CloneMap&) { dst = src; }
    static void Hash(const AlertFlag& v, StateHash& h) { h.AddValue(static_cast<bool>(v)); }
};

}  // namespace tf
