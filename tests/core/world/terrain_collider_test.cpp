// The terrain's collision: rays, the character's ground and the navigation bake must meet
// the ground where it is drawn.
#include <gtest/gtest.h>

#include "core/register_world_types.h"
#include "core/terrain_collider.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/render/terrain.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

class TerrainColliderTest : public ::testing::Test {
protected:
    TerrainColliderTest() {
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterWorldTypes();
    }

    // A hilly terrain (no flat centre) away from the origin, built the way content builds
    // it: the object is filled while switched off, then switched on.
    SceneObject& MakeTerrain(bool withMeshCollider) {
        SceneObject& o = world.Create("Ground");
        o.SetActive(false);
        o.transform().SetPosition({-40, 3, -25});
        auto& t = o.AddComponent<Terrain>();
        t.size = {80, 15, 50};  // cells of different width and depth
        t.resolution = 33;
        t.featureSize = 20;
        t.flatRadius = 0;
        if (withMeshCollider) o.AddComponent<MeshCollider>();
        o.AddComponent<TerrainCollider>();
        o.SetActive(true);
        Physics::WorldOf(world.scene()).SyncTransforms();
        return o;
    }

    test::TestWorld world;
};

TEST_F(TerrainColliderTest, RayDownHitsTheSurfaceAtItsSampledHeight) {
    SceneObject& ground = MakeTerrain(true);
    const Terrain& terrain = *ground.GetComponent<Terrain>();
    const float cellX = 80.0f / 32, cellZ = 50.0f / 32;
    // Grid samples are exact; inside a cell the drawn triangles and the bilinear sample
    // differ by a fraction of the cell's height change.
    struct Case {
        float x, z, tolerance;
    } cases[] = {
        {-40 + 5 * cellX, -25 + 7 * cellZ, 1e-3f},
        {-40 + 20 * cellX, -25 + 30 * cellZ, 1e-3f},
        {0.3f, 0.7f, 0.6f},
        {31.1f, -19.4f, 0.6f},
    };
    float lowest = 1e9f, highest = -1e9f;
    for (const Case& c : cases) {
        const Vec3 above(c.x, 100, c.z);
        const float expected = terrain.SampleHeight(above);
        lowest = std::min(lowest, expected);
        highest = std::max(highest, expected);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit, 200)) << c.x << ", " << c.z;
        EXPECT_EQ(hit.object(), &ground);
        EXPECT_NEAR(hit.point.y, expected, c.tolerance) << c.x << ", " << c.z;
        EXPECT_GT(hit.normal.y, 0.0f) << "the surface faces up";
    }
    EXPECT_GT(highest - lowest, 1.0f) << "the cases should sample hills, not one flat";
}

TEST_F(TerrainColliderTest, AddsTheMeshColliderWhenMissingAndFeedsTheNavigationBake) {
    SceneObject& ground = MakeTerrain(false);
    const MeshCollider* collider = ground.GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->triangleCount(), 32u * 32u * 2u);

    NavGeometry geometry = NavMesh::GatherStaticGeometry(world.scene());
    EXPECT_EQ(geometry.indices.size() / 3, collider->triangleCount());
}

TEST_F(TerrainColliderTest, WithoutTerrainItSaysSoAndAddsNothing) {
    LogCapture log;
    SceneObject& o = world.Create("Rock");
    o.AddComponent<TerrainCollider>();
    EXPECT_TRUE(log.Contains("Rock: TerrainCollider needs a Terrain")) << log.lines().size();
    EXPECT_EQ(o.GetComponent<MeshCollider>(), nullptr);
}

TEST_F(TerrainColliderTest, RefreshFollowsARebuiltTerrain) {
    SceneObject& ground = MakeTerrain(true);
    auto& terrain = *ground.GetComponent<Terrain>();
    terrain.size.y = 40;
    terrain.Rebuild();
    ASSERT_TRUE(ground.GetComponent<TerrainCollider>()->Refresh());
    Physics::WorldOf(world.scene()).SyncTransforms();
    const Vec3 above(-40 + 9 * 2.5f, 100, -25 + 11 * (50.0f / 32));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit, 200));
    EXPECT_NEAR(hit.point.y, terrain.SampleHeight(above), 1e-3f);
}

}  // namespace
}  // namespace tf
