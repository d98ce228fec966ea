#pragma once
// Gives a Terrain its collision: at creation it copies the terrain's surface (the same
// triangles the renderer draws) into the MeshCollider on the same object, so ray casts, the
// character mover and the navigation bake all see the ground. Without a MeshCollider one is
// added; without a Terrain the problem is logged and nothing happens.
#include "platform/core/reflect_fwd.h"

namespace tf {

class TerrainCollider final : public Behaviour {
public:
    // Copies the terrain's current surface into the mesh collider again; call after the
    // terrain was rebuilt with new fields. Returns false (and logs) without a Terrain.
    bool Refresh();

    void OnCreate() override { Refresh(); }

    static void Describe(TypeInfo<TerrainCollider>& t);
};

}  // namespace tf
