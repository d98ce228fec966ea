#pragma once
// A height-map terrain generated from fractal noise at creation. Its surface is a Mesh whose
// plain vertex and index arrays a mesh collider can take (mesh()->positions, ->indices); a
// MeshRenderer on the same object with mesh "Terrain" draws it. The surface spans `size.x`
// by `size.z` units from the object's origin (its corner), heights 0..size.y.
#include <vector>

#include "platform/core/reflect_fwd.h"
#include "platform/render/mesh.h"

namespace tf {

class Terrain final : public Behaviour {
public:
    Vec3 size{200, 12, 200};
    // Samples along each side, 2..1025.
    int resolution = 129;
    // Noise: feature size in world units, and the seed.
    float featureSize = 60;
    int seed = 1;
    // Height of the central flat area (fraction of size.y, 0..1) and its radius as a
    // fraction of the half size; lets a mission put its base on level ground.
    float flatHeight = 0.15f;
    float flatRadius = 0.25f;

    // Built on first use (OnCreate builds it too); rebuilt by Rebuild() after a field changed.
    const MeshPtr& mesh() const;
    const std::vector<float>& heights() const;  // heights[z * resolution + x], local units
    void Rebuild();
    // World height of the surface below world point (x, z); the object's height outside.
    float SampleHeight(const Vec3& world) const;

    void OnCreate() override { mesh(); }
    static void Describe(TypeInfo<Terrain>& t);

private:
    mutable MeshPtr mesh_;
    mutable std::vector<float> heights_;
    void Build() const;
};

}  // namespace tf
