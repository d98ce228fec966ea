#pragma once
// Draws a mesh with a material at its object's transform. The mesh is one of the generated
// shapes by name (see mesh_factory.h), the sibling Terrain's surface ("Terrain"), or any
// mesh handed over in code. `isVisible` is what frustum culling found the last time the
// scene was rendered (or culled headless): whether any camera that is on could see it.
#include <string>

#include "platform/core/reflect_fwd.h"
#include "platform/render/asset_name.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tf {

class MeshRenderer final : public Behaviour {
public:
    // "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Terrain"; ignored once a mesh
    // was set in code. An unknown name draws nothing and is logged once.
    MeshName mesh = "Box";
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh drawn (nullptr when there is none).
    MeshPtr ResolvedMesh() const;
    // The low-detail version of a generated shape; ResolvedMesh() for any other mesh.
    MeshPtr LowDetailMesh() const;
    void SetMesh(MeshPtr m) { custom_ = std::move(m); }

    // World-space box around the drawn mesh (the object's position, zero size, without one).
    BoundingBox worldBounds() const;

    bool isVisible() const { return visible_; }
    void SetVisibleFromCulling(bool v) { visible_ = v; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<MeshRenderer>& t);

private:
    MeshPtr custom_;
    mutable MeshPtr resolved_;
    mutable std::string resolvedName_;
    mutable bool warned_ = false;
    bool visible_ = false;
};

}  // namespace tf
