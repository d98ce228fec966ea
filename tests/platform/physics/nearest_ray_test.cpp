// The ray cast's nearest hit is Bullet's own: the same collider, distance and normal as
// Bullet's ray test over the whole world, ties included, though it tests only the objects
// whose boxes the ray enters before its nearest hit.
#include "physics_fixture.h"
#include "platform/physics/physics_world_impl.h"

namespace tf::test {
namespace {

// Bullet's ray test over every object, filtered as the game's queries filter: the answer the
// ray cast must give.
struct BulletNearest : btCollisionWorld::ClosestRayResultCallback {
    BulletNearest(const btVector3& a, const btVector3& b, LayerMask m, bool t)
        : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int layer = PhysicsWorld::Impl::LayerOf(o);
        if (layer < 0 || !mask.Contains(layer)) return false;
        if (o->getUserIndex() == PhysicsWorld::Impl::kTagEntry)
            return triggers || !static_cast<PhysicsWorld::Impl::Entry*>(o->getUserPointer())
                                    ->collider->isTrigger;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const bool body = r.m_collisionObject->getUserIndex() == PhysicsWorld::Impl::kTagBody;
        const int child = body && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hit = PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, child);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    LayerMask mask;
    bool triggers;
    Collider* hit = nullptr;
};

class NearestRayTest : public PhysicsTest {
public:
    // A packed crowd of standing capsules (trigger bodies round solid cores, as the soldiers
    // are), boxes in exact duplicate and edge to edge so rays meet ties, a body of two boxes and
    // a terrain mesh under it all.
    void BuildCrowd() {
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                SceneObject& o = world.Create("soldier");
                o.SetLayer(9);
                o.transform().SetPosition({1.3f * i - 5, 0, 1.3f * j + 4});
                auto& body = o.AddComponent<CapsuleCollider>();
                body.center = {0, 0.9f, 0};
                body.height = 1.8f;
                body.radius = 0.45f;
                body.isTrigger = true;
                auto& core = o.AddComponent<CapsuleCollider>();
                core.center = {0, 0.9f, 0};
                core.height = 1.8f;
                core.radius = 0.3f;
            }
        Box("twin a", {8, 1, 8}, {1, 2, 1}, 10);
        Box("twin b", {8, 1, 8}, {1, 2, 1}, 10);
        Box("left", {-8, 0.5f, 8}, {1, 1, 1}, 10);
        Box("right", {-8, 1.5f, 8}, {1, 1, 1}, 10);
        PhysicsBody& b = BodyBall("body", {0, 3, 14}, 0.5f);
        b.object().AddComponent<BoxCollider>().center = {1, 0, 0};
        SceneObject& ground = world.Create("ground");
        ground.transform().SetPosition({-50, -0.5f, -50});
        std::vector<float> heights(21 * 21, 0.0f);
        for (std::size_t k = 0; k < heights.size(); k += 7) heights[k] = 0.8f;
        ground.AddComponent<MeshCollider>().SetHeightField(21, 21, 5, heights);
        physics().SyncTransforms();
    }
};

TEST_F(NearestRayTest, EveryRayFindsWhatBulletsOwnTestFinds) {
    BuildCrowd();
    PhysicsWorld& w = physics();
    btCollisionWorld& bullet = *w.impl().world;
    int hits = 0, rays = 0;
    // A fixed spread of rays: along the ground, down onto it, through the crowd, at the seam
    // of the edge-to-edge boxes and the twins' face; long, short and endless.
    const Vec3 origins[] = {{0, 1.4f, -3}, {-12, 1, 8}, {12, 1.2f, 8}, {0, 10, 8}, {-1, 0.9f, 20}};
    std::uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    };
    for (const Vec3& from : origins)
        for (int k = 0; k < 60; ++k) {
            Vec3 dir(next(), -0.05f - 0.5f * std::abs(next()), next());  // mostly downhill
            if (k == 0) dir = Vec3(-8, 1, 8) - from;  // the seam between "left" and "right"
            if (k == 1) dir = Vec3(8, 1, 8) - from;   // both twins at once
            for (float length : {Physics::kInfinity, 6.0f, 25.0f})
                for (bool triggers : {true, false})
                    for (LayerMask mask : {LayerMask::All(), LayerMask::Only(9)}) {
                        ++rays;
                        RaycastHit got;
                        const bool found = w.Raycast(from, dir, length, mask, triggers, got);
                        const Vec3 unit = dir / glm::length(dir);  // as the ray cast does
                        const float dist = std::min(length, 1e6f);
                        const btVector3 a(from.x, from.y, from.z);
                        const Vec3 end = from + unit * dist;
                        const btVector3 b(end.x, end.y, end.z);
                        BulletNearest want(a, b, mask, triggers);
                        bullet.rayTest(a, b, want);
                        const float d = want.m_closestHitFraction * dist;
                        const bool wanted = want.hasHit() && want.hit &&
                                            !(std::isfinite(length) && d >= length - 1e-4f);
                        ASSERT_EQ(found, wanted) << "ray " << rays;
                        if (!found) continue;
                        ++hits;
                        EXPECT_EQ(got.collider, want.hit) << "ray " << rays;
                        EXPECT_EQ(got.distance, d) << "ray " << rays;
                        const btVector3 n = want.m_hitNormalWorld.normalized();
                        EXPECT_EQ(got.normal, Vec3(n.x(), n.y(), n.z())) << "ray " << rays;
                    }
        }
    EXPECT_GT(hits, rays / 3) << "the rays must meet things to show anything";
}

}  // namespace
}  // namespace tf::test
