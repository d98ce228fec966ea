#pragma once
// A flat 40 × 40 ground with walls built in the test, and the navigation mesh over it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/register_types.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_types.h"
#include "testkit/test_world.h"

namespace tf::test {

class NavTest : public ::testing::Test {
public:
    NavTest() {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        settings.tileSize = 32;
        Wall("ground", {0, -0.5f, 0}, {40, 1, 40});
    }
    BoxCollider& Wall(const std::string& name, const Vec3& center, const Vec3& size) {
        SceneObject& o = world.Create(name);
        o.transform().SetPosition(center);
        auto& b = o.AddComponent<BoxCollider>();
        b.size = size;
        return b;
    }
    // A wall across z = 0 from x = -20 to 20 with a gap of `gap` units centred on x = gapX.
    void WallWithGap(float gapX, float gap) {
        const float left = gapX - gap / 2, right = gapX + gap / 2;
        Wall("wallLeft", {(-20 + left) / 2, 1, 0}, {left + 20, 2, 1});
        Wall("wallRight", {(right + 20) / 2, 1, 0}, {20 - right, 2, 1});
    }
    NavMesh& Build(const std::string& cacheDir = "") {
        NavMesh& m = NavMesh::Of(world.scene());
        EXPECT_TRUE(m.BuildFromScene(settings, cacheDir));
        return m;
    }

    NavMeshSettings settings;
    TestWorld world;
};

}  // namespace tf::test
