#pragma once
// Generated meshes for content that has no art files. Sizes follow the usual unit shapes so
// a transform's scale sizes them: the box is 1 on each side, sphere radius 0.5, capsule and
// cylinder radius 0.5 and height 2, the cone radius 0.5 and height 1 (base at y -0.5, so it
// fills the sphere's box), the plane 10 x 10 facing up, the quad 1 x 1 facing -Z (toward a
// camera that looks along +Z).
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace tf {

class MeshFactory {
public:
    static Mesh Box(const Vec3& size = Vec3(1));
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // Height is the total, caps included (at least 2 × radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 16, int capRings = 4);
    static Mesh Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
    // Faceted sides (one normal per side: a conifer's layer of needles, a roof) and a base.
    static Mesh Cone(float radius = 0.5f, float height = 1, int segments = 12);
    // Centred on the origin in the XZ plane, facing +Y, `divisions` quads along each side.
    static Mesh Plane(float size = 10, int divisions = 10);
    static Mesh Quad(float size = 1);
    // A height-map surface: heights[z * columns + x], `columns` x `rows` samples spread over
    // `sizeX` by `sizeZ` units starting at the origin (the corner, not the centre). UVs run
    // 0..1 over the whole surface. Needs at least 2 x 2 samples (else an empty mesh).
    static Mesh HeightMap(const std::vector<float>& heights, int columns, int rows, float sizeX,
                          float sizeZ);

    // A shared copy of a built-in shape by name: "Box", "Sphere", "Capsule", "Cylinder",
    // "Cone", "Plane", "Quad". nullptr for any other name.
    static MeshPtr Builtin(const std::string& name);
    // The same shape with fewer triangles, for objects that cover few pixels and for the
    // shadow map (round shapes only; the others answer their one version).
    static MeshPtr BuiltinLowDetail(const std::string& name);
    // Fewer still, for round shapes a dozen pixels across (a far soldier's limbs) and small
    // shadow casters, where the low-detail facets would not show either.
    static MeshPtr BuiltinFarDetail(const std::string& name);
    static bool IsBuiltinName(const std::string& name);
};

}  // namespace tf
