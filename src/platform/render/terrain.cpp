/*
 * Turns noise into a square grid of heights, builds a mesh from it and answers height queries on
 * the same grid. The mesh and heights are made together and kept, and a null mesh_ means neither
 * is ready. The const accessors therefore build on demand, and Rebuild is what picks up changed
 * fields.
 */
#include "platform/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/texture_factory.h"

namespace tf {

void Terrain::Build() const {
    // At least 2 samples a side, so the divisions by n - 1 below are never by zero.
    int n = std::clamp(resolution, 2, 1025);
    heights_.assign(static_cast<std::size_t>(n) * n, 0.0f);
    // Sizes set by code are held to the same limit as content (kMaxWorldSize), so the noise
    // period below stays a small integer.
    const float extent = std::clamp(std::max(size.x, size.z), 0.0f, float(kMaxWorldSize));
    float cells = extent / std::clamp(featureSize, 1.0f, float(kMaxWorldSize));
    // An extent of 200 with features of 60 gives 3.33 cells and a period of 4.
    int period = std::max(1, static_cast<int>(std::ceil(cells)));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / (n - 1), v = static_cast<float>(z) / (n - 1);
            float h = TextureFactory::Noise(u * cells, v * cells, period * 64, 5,
                                            static_cast<unsigned>(seed));
            // Flatten toward the centre so there is level ground to build on.
            float du = u - 0.5f, dv = v - 0.5f;
            float r = std::sqrt(du * du + dv * dv) * 2;
            // 0 inside the flat radius, rising to 1 at twice that radius: with 0.25, r = 0.375
            // gives 0.5. The 0.05 floor avoids dividing by zero when the radius is 0.
            float k = std::clamp((r - flatRadius) / std::max(flatRadius, 0.05f), 0.0f, 1.0f);
            k = k * k * (3 - 2 * k);
            float hh = flatHeight + (h - flatHeight) * k;
            heights_[static_cast<std::size_t>(z) * n + x] = std::max(hh, 0.0f) * size.y;
        }
    }
    mesh_ = std::make_shared<const Mesh>(MeshFactory::HeightMap(heights_, n, n, size.x, size.z));
}

const MeshPtr& Terrain::mesh() const {
    if (!mesh_) Build();
    return mesh_;
}

const std::vector<float>& Terrain::heights() const {
    if (!mesh_) Build();
    return heights_;
}

void Terrain::Rebuild() {
    mesh_.reset();
    Build();
}

float Terrain::SampleHeight(const Vec3& world) const {
    const std::vector<float>& h = heights();
    // Must equal the n that heights_ was built with, as it is the row stride; after changing
    // resolution, call Rebuild before sampling.
    int n = std::clamp(resolution, 2, 1025);
    Vec3 local = transform().InverseTransformPoint(world);
    float fx = local.x / std::max(size.x, 1e-6f) * (n - 1);
    float fz = local.z / std::max(size.z, 1e-6f) * (n - 1);
    if (fx < 0 || fz < 0 || fx > n - 1 || fz > n - 1) return transform().position().y;
    // Capped at n - 2 so that x0 + 1 stays in the grid. At the far edge of 129 samples, fx = 128
    // gives x0 = 127 and tx = 1, which picks the last sample.
    int x0 = std::min(static_cast<int>(fx), n - 2), z0 = std::min(static_cast<int>(fz), n - 2);
    float tx = fx - x0, tz = fz - z0;
    auto at = [&](int x, int z) { return h[static_cast<std::size_t>(z) * n + x]; };
    float y = (at(x0, z0) * (1 - tx) + at(x0 + 1, z0) * tx) * (1 - tz) +
              (at(x0, z0 + 1) * (1 - tx) + at(x0 + 1, z0 + 1) * tx) * tz;
    return transform().TransformPoint({local.x, y, local.z}).y;
}

void Terrain::Describe(TypeInfo<Terrain>& t) {
    t.Field("size", &Terrain::size)
        .Range(0, kMaxWorldSize)
        .Field("resolution", &Terrain::resolution)
        .Range(2, 1025)
        .Field("featureSize", &Terrain::featureSize)
        .Range(1, kMaxWorldSize)
        .Field("seed", &Terrain::seed)
        .Field("flatHeight", &Terrain::flatHeight)
        .Field("flatRadius", &Terrain::flatRadius);
}

}  // namespace tf
