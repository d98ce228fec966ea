// Generated meshes: outward winding (the renderer culls back faces), bounds, the height map.
#include <gtest/gtest.h>

#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/terrain.h"
#include "platform/render/texture_factory.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

TEST(Meshes, BuiltinShapesFaceOutwardWithMatchingNormalsAndBounds) {
    // Extents are half sizes around the origin: the capsule's {0.5, 1, 0.5} means 1 wide and 2
    // tall, and the plane's {5, 0, 5} means 10 by 10 with no thickness.
    struct Case {
        const char* name;
        Vec3 extents;
    } cases[] = {{"Box", {0.5f, 0.5f, 0.5f}},  {"Sphere", {0.5f, 0.5f, 0.5f}},
                 {"Capsule", {0.5f, 1, 0.5f}}, {"Cylinder", {0.5f, 1, 0.5f}},
                 {"Cone", {0.5f, 0.5f, 0.5f}}, {"Plane", {5, 0, 5}},
                 {"Quad", {0.5f, 0.5f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr m = MeshFactory::Builtin(c.name);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        EXPECT_NEAR(glm::length(m->bounds.center), 0, 1e-4f);
        EXPECT_NEAR(glm::length(m->bounds.extents - c.extents), 0, 1e-3f);
        int faces = 0;
        for (std::size_t i = 0; i < m->indices.size(); i += 3) {
            Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                 d = m->positions[m->indices[i + 2]];
            // The cross product of two edges points to the side the winding faces, and its length
            // is twice the triangle's area. A near-zero length therefore means a collapsed
            // triangle whose direction says nothing.
            Vec3 n = glm::cross(b - a, d - a);
            if (glm::length(n) < 1e-7f) continue;  // pole slivers
            ++faces;
            // With the shape centred on the origin, the centroid doubles as the outward direction.
            // Plane and Quad lie in a plane through the origin, where that dot product would be 0,
            // so they are left out of the outward check.
            Vec3 centroid = (a + b + d) / 3.0f;
            Vec3 normal = m->normals[m->indices[i]];
            ASSERT_GT(glm::dot(n, normal), 0)
                << "triangle " << i / 3 << " winds against its normal";
            // Closed solids: faces point away from the centre.
            if (std::string(c.name) != "Plane" && std::string(c.name) != "Quad") {
                ASSERT_GT(glm::dot(n, centroid), 0) << "triangle " << i / 3 << " faces inward";
            }
        }
        // Without this, a mesh with no triangles, or only slivers, would pass the loop unchecked.
        EXPECT_GT(faces, 0);
    }
    EXPECT_EQ(MeshFactory::Builtin("Teapot"), nullptr);
    EXPECT_EQ(MeshFactory::Builtin("Box"), MeshFactory::Builtin("Box")) << "shared, not rebuilt";
}

TEST(Meshes, HeightMapExposesGridForColliders) {
    std::vector<float> h{0, 1, 2, 3, 4, 5};  // 3 columns x 2 rows
    // The grid spans 4 along x and 1 along z. Its 2 x 1 cells give two triangles each, 4 in all,
    // and vertex 5 is column 2 of row 1: x = 4, z = 1, height h[5] = 5.
    Mesh m = MeshFactory::HeightMap(h, 3, 2, 4, 1);
    ASSERT_EQ(m.positions.size(), 6u);
    EXPECT_EQ(m.triangleCount(), 4u);
    EXPECT_EQ(m.positions[5], Vec3(4, 5, 1));
    EXPECT_EQ(m.bounds.min(), Vec3(0, 0, 0));
    EXPECT_EQ(m.bounds.max(), Vec3(4, 5, 1));
    for (const Vec3& n : m.normals) EXPECT_GT(n.y, 0);
    // 1 x 6 matches the six heights, so only the single column can be the reason for refusal; 3 x
    // 3 would need nine heights.
    EXPECT_TRUE(MeshFactory::HeightMap(h, 1, 6, 4, 1).indices.empty()) << "too few columns";
    EXPECT_TRUE(MeshFactory::HeightMap(h, 3, 3, 4, 1).indices.empty()) << "too few heights";
}

TEST(Meshes, TransformedBoundsContainEveryTransformedCorner) {
    BoundingBox b{{1, 2, 3}, {0.5f, 1, 2}};
    // The product applies right to left: scale, then rotate, then translate. The rotation turns
    // the box off the axes, so transforming just its min and max corners would not be enough.
    Mat4 m = glm::translate(Mat4(1), Vec3(4, -2, 7)) * glm::mat4_cast(EulerToQuat({30, 45, 10})) *
             glm::scale(Mat4(1), Vec3(2, 1, 3));
    BoundingBox t = b.Transformed(m);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis, so the loop visits all 8 corners.
        // For i = 5 (binary 101) the signs are +, -, +, giving (1, 2, 3) + (0.5, -1, 2) = (1.5, 1,
        // 5).
        Vec3 corner = b.center + Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
        Vec3 p = Vec3(m * Vec4(corner, 1));
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(p[k], t.max()[k] + 1e-4f);
            EXPECT_GE(p[k], t.min()[k] - 1e-4f);
        }
    }
}

TEST(Meshes, TerrainSurfaceMatchesItsSampledHeightAndFeedsTheRenderer) {
    test::TestWorld world;
    RegisterRenderTypes();
    auto& o = world.Create("Ground");
    o.transform().SetPosition({-50, 3, -50});
    auto& t = o.AddComponent<Terrain>();
    t.size = {100, 10, 100};
    t.resolution = 33;
    // The mesh and heights checked below come from this call, so the size and resolution have to
    // be set before it.
    t.Rebuild();
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = "Terrain";
    ASSERT_EQ(r.ResolvedMesh(), t.mesh());
    ASSERT_EQ(t.mesh()->positions.size(), 33u * 33u);
    // At a grid vertex the sampled height is that vertex's height.
    const Vec3 v = t.mesh()->positions[10 * 33 + 20];
    // Vertices are stored row by row, 33 to a row, so row 10, column 20 is index 350. The vertex
    // is local while the sampled height is in world space, hence the object's y of 3 on top.
    EXPECT_NEAR(t.SampleHeight(o.transform().TransformPoint(v)), v.y + 3, 1e-3f);
    // The stored heights are local: they run from 0 to size.y and leave out the object's y of 3.
    for (float h : t.heights()) {
        EXPECT_GE(h, 0);
        EXPECT_LE(h, 10);
    }
    EXPECT_FLOAT_EQ(t.SampleHeight({500, 0, 0}), 3) << "outside: the object's height";
}

TEST(Meshes, ATerrainSizedBeyondTheWorldLimitStillBuilds) {
    // Set by code (content is refused at its line): the noise period stays a small integer
    // instead of overflowing, and the heights stay within the terrain's height.
    test::TestWorld world;
    auto& t = world.Create("Ground").AddComponent<Terrain>();
    t.size = {5e7f, 10, 5e7f};
    // Size over feature size is 5e7 / 1e-9 = 5e16, far more than a 32-bit integer can hold.
    t.featureSize = 1e-9f;
    t.resolution = 9;
    t.Rebuild();
    ASSERT_EQ(t.heights().size(), 81u);
    // A NaN height fails here as well, since both comparisons are false for it.
    for (float h : t.heights()) EXPECT_TRUE(h >= 0 && h <= 10) << h;
}

TEST(Textures, NoiseRepeatsWithItsPeriodSoTexturesTile) {
    for (float x : {0.0f, 0.3f, 2.7f})
        for (float y : {0.0f, 1.6f, 3.9f}) {
            float a = TextureFactory::Noise(x, y, 4, 5, 9);
            // The period is 4, so x is shifted by one whole period and y by two.
            EXPECT_NEAR(a, TextureFactory::Noise(x + 4, y, 4, 5, 9), 1e-5f);
            EXPECT_NEAR(a, TextureFactory::Noise(x, y + 8, 4, 5, 9), 1e-5f);
            EXPECT_GE(a, 0);
            EXPECT_LE(a, 1);
        }
    // Only the last argument, the seed, differs, and that alone must change the value.
    EXPECT_NE(TextureFactory::Noise(0.5f, 0.5f, 4, 5, 1),
              TextureFactory::Noise(0.5f, 0.5f, 4, 5, 2));
}

TEST(Textures, EveryNamedTextureIsGeneratedOnceAndUnknownNamesAreRefused) {
    for (const std::string& name : TextureFactory::Names()) {
        ImagePtr img = TextureFactory::Get(name);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(img->width(), TextureFactory::kSize);
        EXPECT_EQ(img->channels(), 4);
        // This compares pointers, so a second image with equal pixels would fail.
        EXPECT_EQ(TextureFactory::Get(name), img);
    }
    EXPECT_EQ(TextureFactory::Get("../../etc/passwd"), nullptr);
}

}  // namespace
}  // namespace tf
