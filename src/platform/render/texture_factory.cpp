/*
 * Generates a fixed set of named textures from layered value noise and keeps each one after its
 * first use. Get checks the name, finds its slot and runs Make once; Make picks a recipe, and
 * Paint evaluates that recipe at every pixel. The recipes draw on Fbm, which calls Noise, which
 * sums Lattice layers built on Hash. No stored random state is involved, so a pixel depends only
 * on its coordinates and the constants in its recipe.
 */
#include "platform/render/texture_factory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace tf {

namespace {

constexpr int N = TextureFactory::kSize;

// Maps a grid point and seed to a repeatable value from 0 to 1 inclusive. The arithmetic is
// unsigned so that overflow wraps instead of being undefined.
float Hash(int x, int y, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0f;
}

// Has zero slope at 0 and 1, which hides the cell borders when Lattice blends between grid points.
float Smooth(float t) { return t * t * (3 - 2 * t); }

float Lattice(float x, float y, int period, unsigned seed) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = Smooth(x - xi), fy = Smooth(y - yi);
    auto at = [&](int i, int j) {
        // The second modulo handles negative indices: with period 4, -1 % 4 is -1, then -1 + 4 =
        // 3. The period must be above zero.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), d = at(xi + 1, yi + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// u, v in [0, 1) over the texture.
template <class F>
Image Paint(F&& f) {
    Image img(N, N, 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            img.SetPixel(x, y, f(static_cast<float>(x) / N, static_cast<float>(y) / N));
    return img;
}

float Fbm(float u, float v, int period, int octaves, unsigned seed) {
    // Using one number as both frequency and period makes u = 0 and u = 1 land on the same grid
    // values, so the pattern repeats without a seam.
    return TextureFactory::Noise(u * period, v * period, period, octaves, seed);
}

Image Camouflage(const Color (&tones)[4], unsigned seed) {
    return Paint([&](float u, float v) {
        float n1 = Fbm(u, v, 4, 4, seed), n2 = Fbm(u, v, 6, 4, seed + 7);
        const Color* c = &tones[0];
        // Later tests override earlier ones. With n1 = 0.6 and n2 = 0.7 the third tone wins; with
        // n1 = 0.3 the fourth wins whatever n2 is.
        if (n1 > 0.58f) c = &tones[1];
        if (n2 > 0.62f) c = &tones[2];
        if (n1 < 0.36f) c = &tones[3];
        return Scale(*c, 0.92f + 0.16f * Fbm(u, v, 32, 2, seed + 3));
    });
}

Image Make(const std::string& name) {
    if (name == "noise")
        return Paint([](float u, float v) {
            float n = Fbm(u, v, 8, 5, 11);
            return Color{n, n, n, 1};
        });
    if (name == "camouflage")
        return Camouflage({{0.33f, 0.37f, 0.22f, 1},
                           {0.22f, 0.26f, 0.15f, 1},
                           {0.42f, 0.34f, 0.22f, 1},
                           {0.12f, 0.13f, 0.1f, 1}},
                          21);
    if (name == "desertcamo")
        return Camouflage({{0.76f, 0.66f, 0.48f, 1},
                           {0.62f, 0.52f, 0.36f, 1},
                           {0.5f, 0.42f, 0.3f, 1},
                           {0.85f, 0.78f, 0.62f, 1}},
                          33);
    if (name == "ground")
        return Paint([](float u, float v) {
            float patches = Fbm(u, v, 4, 5, 5);
            float fine = Fbm(u, v, 64, 2, 6);
            Color grass = Mix({0.25f, 0.36f, 0.14f, 1}, {0.38f, 0.45f, 0.2f, 1}, fine);
            Color dirt = Mix({0.36f, 0.29f, 0.2f, 1}, {0.47f, 0.4f, 0.3f, 1}, fine);
            // Mix clamps its factor, so patches up to 0.45 are pure grass, 0.55 is an even blend
            // and 0.65 upwards is pure dirt.
            return Mix(grass, dirt, (patches - 0.45f) * 5);
        });
    if (name == "sand")
        return Paint([](float u, float v) {
            // 24 whole waves fit the height, so the ripples meet at the top and bottom edges; the
            // noise shifts them by up to three waves.
            float ripple = 0.5f + 0.5f * std::sin((v * 24 + Fbm(u, v, 4, 3, 9) * 3) * 6.2831853f);
            float n = Fbm(u, v, 32, 3, 10);
            return Scale(Color{0.82f, 0.72f, 0.52f, 1}, 0.88f + 0.08f * ripple + 0.08f * n);
        });
    if (name == "wall")
        return Paint([](float u, float v) {
            // Eight courses of four bricks, every other course offset by half a brick.
            float row = v * 8;
            int course = static_cast<int>(row);
            float col = u * 4 + (course % 2 ? 0.5f : 0.0f);
            float fx = col - std::floor(col), fy = row - course;
            // Mortar is drawn on two sides of each brick, since the neighbours supply the others.
            // In texture units both joints are equally thick: 0.035 / 4 = 0.07 / 8 = 0.00875.
            bool mortar = fx < 0.035f || fy < 0.07f;
            if (mortar)
                return Scale(Color{0.72f, 0.7f, 0.66f, 1}, 0.85f + 0.15f * Fbm(u, v, 64, 2, 2));
            // Wraps the brick that an offset course splits across the edge: u = 0.95 gives col 4.3
            // and brick 0, the same as u = 0.05 with col 0.55, so both halves get one tint.
            int brick = static_cast<int>(std::floor(col)) % 4;
            float tint = Hash(brick, course, 4);
            Color c = Mix({0.55f, 0.27f, 0.18f, 1}, {0.68f, 0.38f, 0.26f, 1}, tint);
            return Scale(c, 0.8f + 0.3f * Fbm(u, v, 32, 3, 3));
        });
    if (name == "concrete")
        return Paint([](float u, float v) {
            float stain = Fbm(u, v, 4, 5, 12);
            float grain = Fbm(u, v, 64, 2, 13);
            bool seam = u < 0.006f || v < 0.006f;
            float k = 0.5f + 0.25f * stain + 0.1f * grain - (seam ? 0.15f : 0);
            return Color{k, k * 0.98f, k * 0.95f, 1};
        });
    if (name == "metal")
        return Paint([](float u, float v) {
            // Shrinking u by ten stretches the noise along u, giving long streaks like brushed
            // metal.
            float brushed = Fbm(u * 0.1f, v, 64, 3, 14);
            float k = 0.45f + 0.2f * brushed + 0.1f * Fbm(u, v, 8, 3, 15);
            return Color{k, k, k * 1.04f, 1};
        });
    if (name == "particle")
        return Paint([](float u, float v) {
            float dx = u - 0.5f, dy = v - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy) * 2;
            // Opacity falls from the centre to zero at the edge, and the clamp keeps the corners
            // clear. Halfway out, a is 0.5 and the alpha 0.25.
            float a = std::clamp(1 - r, 0.0f, 1.0f);
            return Color{1, 1, 1, a * a};
        });
    return {};
}

}  // namespace

float TextureFactory::Noise(float x, float y, int period, int octaves, unsigned seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Every octave doubles the frequency and period together, which keeps the wrap intact, and
        // shifts the seed so that layers don't repeat one another.
        sum += amp * Lattice(x, y, period, seed + o * 101);
        norm += amp;
        x *= 2;
        y *= 2;
        period *= 2;
        amp *= 0.5f;
    }
    // Dividing by the total weight, 0.96875 for five octaves, keeps the result within 0 to 1; zero
    // octaves give 0.
    return norm > 0 ? sum / norm : 0;
}

const std::vector<std::string>& TextureFactory::Names() {
    // Get accepts only these names, so a new texture needs an entry here as well as a branch in
    // Make.
    static const std::vector<std::string> names{"noise",    "camouflage", "desertcamo",
                                                "ground",   "sand",       "wall",
                                                "concrete", "metal",      "particle"};
    return names;
}

ImagePtr TextureFactory::Get(const std::string& name) {
    // One slot per name, each generated once: a caller waits only for the texture it asks
    // for, never for another one a worker happens to be generating (the renderer makes them
    // ahead on a worker while the first scene loads).
    struct Slot {
        std::once_flag once;
        ImagePtr image;
    };
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Slot>> slots;
    // Checked before the map is touched, so unknown names never create a slot.
    if (std::find(Names().begin(), Names().end(), name) == Names().end()) return nullptr;
    Slot* slot = nullptr;
    {
        // Guards only the slot lookup. Slots are held by pointer and never erased, so the address
        // stays valid after the lock is released.
        std::lock_guard lock(mutex);
        auto& s = slots[name];
        if (!s) s = std::make_unique<Slot>();
        slot = s.get();
    }
    // Callers asking for the same texture wait here until it is ready. If generation throws, the
    // flag stays unset and the next caller tries again.
    std::call_once(slot->once, [&] { slot->image = std::make_shared<const Image>(Make(name)); });
    return slot->image;
}

}  // namespace tf
