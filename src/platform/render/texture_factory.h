#pragma once
// Procedural textures, generated once at first use and shared. Every texture tiles
// seamlessly, so materials can repeat them (Material::tiling). Names:
//   "noise"       grey fractal noise
//   "camouflage"  woodland blotches in four greens and browns
//   "desertcamo"  the same in sand tones
//   "ground"      grass and dirt
//   "sand"        pale sand with ripples
//   "wall"        brick courses with mortar
//   "concrete"    stained concrete panels
//   "metal"       brushed, scratched metal
//   "particle"    a soft round spot (alpha), used by particle billboards
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace tf {

using ImagePtr = std::shared_ptr<const Image>;

class TextureFactory {
public:
    // nullptr for an unknown name.
    static ImagePtr Get(const std::string& name);
    static const std::vector<std::string>& Names();

    // Tileable fractal value noise in [0, 1] at (x, y) with the given integer period
    // (in lattice cells) and octave count; deterministic for a seed.
    static float Noise(float x, float y, int period, int octaves, unsigned seed);
    static constexpr int kSize = 256;
};

}  // namespace tf
