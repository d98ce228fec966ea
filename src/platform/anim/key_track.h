#pragma once
// A key-framed value over clip time (seconds), linearly interpolated (rotations by spherical
// interpolation). Times are strictly increasing; before the first key the first value holds,
// after the last the last one does.
#include <algorithm>
#include <vector>

#include "platform/core/math.h"

namespace tf {

template <class V>
struct KeyTrack {
    std::vector<float> times;
    std::vector<V> values;

    bool empty() const { return times.empty(); }
    float lastTime() const { return times.empty() ? 0.0f : times.back(); }

    V Sample(float t) const {
        if (times.size() == 1 || t <= times.front()) return values.front();
        if (t >= times.back()) return values.back();
        auto it = std::upper_bound(times.begin(), times.end(), t);
        std::size_t i = static_cast<std::size_t>(it - times.begin());
        float t0 = times[i - 1], t1 = times[i];
        float u = (t - t0) / (t1 - t0);
        return Interpolate(values[i - 1], values[i], u);
    }

private:
    static float Interpolate(float a, float b, float u) { return a + (b - a) * u; }
    static Vec3 Interpolate(const Vec3& a, const Vec3& b, float u) { return a + (b - a) * u; }
    static Quat Interpolate(const Quat& a, const Quat& b, float u) { return Slerp(a, b, u); }
};

}  // namespace tf
