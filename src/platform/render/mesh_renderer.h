#pragma once
// Draws a mesh with a material at its object's transform. The mesh is one of the generated
// shapes by name (see mesh_factory.h), the sibling Terrain's surface ("Terrain"), or any
// mesh handed over in code. `isVisible` is what frustum culling found the last time the
// scene was rendered (or culled headless): whether any camera that is on could see it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/reflect_fwd.h"
#include "platform/render/asset_name.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tf {

class Terrain;

class MeshRenderer final : public Behaviour {
public:
    // "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad", "Terrain"; ignored once a
    // mesh was set in code. An unknown name draws nothing and is logged once.
    MeshName mesh = "Box";
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh drawn (nullptr when there is none). Looked up once per name.
    const MeshPtr& ResolvedMesh() const;
    // The low-detail version of a generated shape; ResolvedMesh() for any other mesh.
    const MeshPtr& LowDetailMesh() const;
    // The far-detail version (MeshFactory::BuiltinFarDetail), likewise.
    const MeshPtr& FarDetailMesh() const;
    void SetMesh(MeshPtr m) { custom_ = std::move(m); }

    // World-space box around the drawn mesh (the object's position, zero size, without one).
    // Cached: worked out again only after the transform or the mesh changed.
    const BoundingBox& worldBounds() const;
    // Frames the culling pass saw this renderer's bounds unchanged, in a row (the renderer
    // keeps the shadows of still casters from frame to frame).
    int stillFrames() const { return stillFrames_; }
    // Called by the culling pass once per frame.
    void NoteCulled(bool moved) { stillFrames_ = moved ? 0 : std::min(stillFrames_ + 1, 1 << 20); }
    // Whether the bounds changed since the last call (the culling pass's question).
    bool TakeBoundsChanged() const;

    bool isVisible() const { return visible_; }
    void SetVisibleFromCulling(bool v) { visible_ = v; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<MeshRenderer>& t);

private:
    MeshPtr custom_;
    mutable MeshPtr resolved_;
    mutable std::uint32_t resolvedChanges_ = 0;  // mesh.changes() when resolved_ was set
    mutable bool nameResolved_ = false;
    mutable bool isTerrain_ = false;
    mutable Ref<Terrain> terrain_;
    mutable MeshPtr lowDetail_;
    mutable const Mesh* lowDetailFor_ = nullptr;
    mutable MeshPtr farDetail_;
    mutable const Mesh* farDetailFor_ = nullptr;
    mutable bool warned_ = false;
    bool visible_ = false;
    // The world bounds and what they were made from.
    mutable BoundingBox bounds_;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable bool boundsChanged_ = true;
    int stillFrames_ = 0;
};

}  // namespace tf
