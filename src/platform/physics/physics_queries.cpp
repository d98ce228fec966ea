// Ray casts, overlaps and sweeps of the physics world.
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/project_settings.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/layer_shape_list.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/triangle_math.h"

namespace tf {

namespace {

constexpr float kLongestRay = 1e6f;
// A hit this close to the end of the ray counts as beyond it: ray-versus-convex tests are
// accurate to about 1e-4 units.
constexpr float kEndTolerance = 1e-4f;

bool Accepts(const Collider* c, LayerMask mask, bool hitTriggers) {
    return c && mask.Contains(c->object().layer()) && (hitTriggers || !c->isTrigger);
}

bool ProxyAccepts(const btBroadphaseProxy* proxy, LayerMask mask, bool hitTriggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int layer = PhysicsWorld::Impl::LayerOf(o);
    if (layer < 0 || !mask.Contains(layer)) return false;
    if (o->getUserIndex() == PhysicsWorld::Impl::kTagEntry)
        return hitTriggers ||
               !static_cast<PhysicsWorld::Impl::Entry*>(o->getUserPointer())->collider->isTrigger;
    return true;
}

int ChildIndex(const btCollisionWorld::LocalRayResult& r) {
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

struct ClosestFiltered : btCollisionWorld::ClosestRayResultCallback {
    ClosestFiltered(const btVector3& a, const btVector3& b, LayerMask m, bool t)
        : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_collisionObject->getUserIndex() == PhysicsWorld::Impl::kTagBody
                              ? ChildIndex(r)
                              : -1;
        hit = PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, child);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    LayerMask mask;
    bool triggers;
    Collider* hit = nullptr;
};

struct AllFiltered : btCollisionWorld::RayResultCallback {
    AllFiltered(LayerMask m, bool t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        m_collisionObject = r.m_collisionObject;
        const int child = r.m_collisionObject->getUserIndex() == PhysicsWorld::Impl::kTagBody
                              ? ChildIndex(r)
                              : -1;
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, child);
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        hits.push_back({c, r.m_hitFraction, n});
        return m_closestHitFraction;  // keep going: we want all of them
    }
    struct Raw {
        Collider* c;
        float fraction;
        btVector3 normal;
    };
    LayerMask mask;
    bool triggers;
    std::vector<Raw> hits;
};

Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 B(const Vec3& v) { return {v.x, v.y, v.z}; }

// The nearest hit of a ray, as Bullet's own ray test finds it, without testing every object
// along the ray: Bullet tests each object whose box the ray crosses, in the broadphase's order,
// and keeps the first of the nearest; a shot through a crowd and on for a million units tested
// every soldier behind the first. Here the broadphase gives the objects first; they are tested
// in the order the ray enters their boxes, and the search stops at a box entered beyond the
// nearest hit so far (a hit lies inside its box). Ties go to the object the broadphase gave
// first, as in Bullet's test, so the answer is the same.
struct NearestAlongRay : btBroadphaseRayCallback {
    NearestAlongRay(const btVector3& a, const btVector3& b, LayerMask m, bool t)
        : from(a), to(b), mask(m), triggers(t) {
        // The same set-up as Bullet's own ray test gives its broadphase walk.
        btVector3 dir = b - a;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(b - a);
        length = (b - a).length();
        candidates.clear();
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!ProxyAccepts(proxy, mask, triggers)) return true;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        candidates.push_back(
            {o, Entry(proxy->m_aabbMin, proxy->m_aabbMax), static_cast<int>(candidates.size())});
        return true;
    }

    // Where along the ray (in units) it enters the box, a little early to stay clear of
    // rounding; infinity when it misses the box.
    double Entry(const btVector3& lo, const btVector3& hi) const {
        constexpr double kSlack = 1e-3;
        double enter = 0, leave = length;
        for (int i = 0; i < 3; ++i) {
            const double o = from[i], d = (to[i] - from[i]) / length;
            const double a = lo[i] - kSlack, b = hi[i] + kSlack;
            if (d == 0) {
                if (o < a || o > b) return kMissed;
                continue;
            }
            double t0 = (a - o) / d, t1 = (b - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return kMissed;
        }
        return std::max(0.0, enter - kSlack - 1e-6 * enter);
    }

    struct Hit {
        float fraction = 1;
        btVector3 normal{0, 0, 0};
        Collider* collider = nullptr;
    };
    // Tests the candidates nearest box first; `best` is the hit Bullet's test would keep.
    bool Find(Hit& best) {
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.enter != b.enter ? a.enter < b.enter : a.order < b.order;
        });
        btTransform rayFrom, rayTo;
        rayFrom.setIdentity();
        rayFrom.setOrigin(from);
        rayTo.setIdentity();
        rayTo.setOrigin(to);
        bool found = false;
        int bestOrder = 0;
        for (const Candidate& c : candidates) {
            if (found && c.enter > best.fraction * length) break;
            ClosestFiltered one(from, to, mask, triggers);
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, c.object, c.object->getCollisionShape(),
                                            c.object->getWorldTransform(), one);
            if (!one.hasHit()) continue;
            const float f = one.m_closestHitFraction;
            if (!found || f < best.fraction || (f == best.fraction && c.order < bestOrder)) {
                best = {f, one.m_hitNormalWorld, one.hit};
                bestOrder = c.order;
                found = true;
            }
        }
        return found;
    }

    static constexpr double kMissed = std::numeric_limits<double>::infinity();
    struct Candidate {
        btCollisionObject* object;
        double enter;  // units along the ray
        int order;     // the broadphase's
    };
    btVector3 from, to;
    LayerMask mask;
    bool triggers;
    double length = 0;
    // Kept between rays, so a ray allocates nothing once it has grown. No query runs user
    // code, so nothing can cast a ray while it is in use.
    static thread_local std::vector<Candidate> candidates;
};
thread_local std::vector<NearestAlongRay::Candidate> NearestAlongRay::candidates;

}  // namespace

void PhysicsWorld::Impl::CollidersOf(const btCollisionObject* o, std::vector<Entry*>& out) const {
    if (o->getUserIndex() == kTagEntry)
        out.push_back(static_cast<Entry*>(o->getUserPointer()));
    else if (o->getUserIndex() == kTagBody)
        for (Entry* e : static_cast<BodyEntry*>(o->getUserPointer())->children) out.push_back(e);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           LayerMask mask, bool hitTriggers, RaycastHit& out) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    const btVector3 from = B(origin), to = B(origin + dir * dist);
    NearestAlongRay nearest(from, to, mask, hitTriggers);
    // A ray for none of the moving objects' layers (a soldier's line of sight, for the covers
    // and the ground, through a running crowd) walks the still objects' tree alone.
    if (impl_->MovingLayers() & mask.value)
        impl_->broadphase->rayTest(from, to, nearest);
    else
        impl_->RayTestStill(from, to, nearest);
    NearestAlongRay::Hit best;
    if (!nearest.Find(best) || !best.collider) return false;
    const float d = best.fraction * dist;
    if (std::isfinite(maxDistance) && d >= maxDistance - kEndTolerance) return false;
    out.collider = best.collider;
    out.distance = d;
    out.point = origin + dir * d;
    out.normal = glm::normalize(V(best.normal));
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 bool hitTriggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return out;
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kLongestRay);
    AllFiltered cb(mask, hitTriggers);
    impl_->world->rayTest(B(origin), B(origin + dir * dist), cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        if (!h.c) continue;
        const float d = h.fraction * dist;
        if (std::isfinite(maxDistance) && d >= maxDistance - kEndTolerance) continue;
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit& o) { return o.collider == h.c; }))
            continue;
        out.push_back({origin + dir * d, glm::normalize(V(h.normal)), d, h.c});
    }
    return out;
}

namespace {
struct AabbCollect : btBroadphaseAabbCallback {
    explicit AabbCollect(std::vector<const btCollisionObject*>& into) : objects(into) {}
    std::vector<const btCollisionObject*>& objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The closest distance² from a point to a triangle mesh, through its collision tree, limited to
// an AABB around the point.
struct NearestTriangle : btTriangleCallback {
    Vec3 p;
    float best = 1e30f;
    void processTriangle(btVector3* t, int, int) override {
        const Vec3 q = ClosestPointOnTriangle(p, V(t[0]), V(t[1]), V(t[2]));
        best = std::min(best, glm::dot(q - p, q - p));
    }
};
}  // namespace

float PhysicsWorld::Impl::MeshDistance2(const Entry& e, const Vec3& center, float pad) {
    // Into the mesh's local frame (scale is baked into the shape).
    const btTransform inv = e.object->getWorldTransform().inverse();
    NearestTriangle nt;
    nt.p = V(inv * B(center));
    static_cast<btBvhTriangleMeshShape*>(e.shape.get())
        ->processAllTriangles(&nt, B(nt.p - Vec3(pad)), B(nt.p + Vec3(pad)));
    return nt.best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   LayerMask mask) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, mask, out);
    return out;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0)) return;
    Impl& I = *impl_;
    // The broadphase's objects and their colliders go through buffers kept between calls, so a
    // query into a caller's buffer that has grown allocates nothing. No query runs user code, so
    // nothing can call back in while they are in use.
    static thread_local std::vector<const btCollisionObject*> objects;
    static thread_local std::vector<Impl::Entry*> candidates;
    objects.clear();
    candidates.clear();
    AabbCollect cb(objects);
    const float pad = radius + 1e-4f;
    I.broadphase->aabbTest(B(center - Vec3(pad)), B(center + Vec3(pad)), cb);
    for (const btCollisionObject* o : objects) {
        const int layer = Impl::LayerOf(o);
        if (layer < 0 || !mask.Contains(layer)) continue;
        I.CollidersOf(o, candidates);
    }
    const float limit = (radius + 1e-5f) * (radius + 1e-5f);
    for (Impl::Entry* e : candidates) {
        Collider* c = e->collider;
        if (!Accepts(c, mask, true)) continue;
        float d2;
        if (c->kind() == Collider::Kind::Mesh && e->object) {
            d2 = Impl::MeshDistance2(*e, center, pad);
        } else {
            const Vec3 q = c->ClosestPoint(center);
            d2 = glm::dot(q - center, q - center);
        }
        if (d2 <= limit) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->worldOrder() < b->worldOrder();
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

LayerShapeList& PhysicsWorld::Impl::SharedList(LayerMask mask, LayerMask layers) {
    layers.value &= mask.value;
    for (auto& l : sharedLists)
        if (l->mask() == mask && l->layers() == layers) return *l;
    return *sharedLists.emplace_back(std::make_unique<LayerShapeList>(mask, layers));
}

void PhysicsWorld::OverlapSphereShared(const Vec3& center, float radius, LayerMask mask,
                                       std::vector<Collider*>& out, LayerMask layers) {
    impl_->SharedList(mask, layers).Overlap(*impl_, center, radius, out);
}

void PhysicsWorld::VisitSphereSharedBackward(const Vec3& center, float radius, LayerMask mask,
                                             LayerMask layers, ColliderVisit visit, void* context) {
    impl_->SharedList(mask, layers).VisitBackward(*impl_, center, radius, visit, context);
}

std::uint64_t PhysicsWorld::sharedListBuilds(LayerMask mask) const {
    for (const auto& l : impl_->sharedLists)
        if (l->mask() == mask && l->layers() == mask) return l->builds();
    return 0;
}

namespace {
struct SweepFiltered : btCollisionWorld::ClosestConvexResultCallback {
    SweepFiltered(const btVector3& a, const btVector3& b, int l, const Collider* ig)
        : ClosestConvexResultCallback(a, b), layer(l), ignore(ig) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int other = PhysicsWorld::Impl::LayerOf(o);
        if (other < 0 || !ProjectSettings::Current().Collides(layer, other)) return false;
        if (o->getUserIndex() == PhysicsWorld::Impl::kTagEntry) {
            const Collider* c =
                static_cast<PhysicsWorld::Impl::Entry*>(o->getUserPointer())->collider;
            if (c == ignore || c->isTrigger) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hit = PhysicsWorld::Impl::ColliderOf(
            r.m_hitCollisionObject,
            r.m_hitCollisionObject->getUserIndex() == PhysicsWorld::Impl::kTagBody ? child : -1);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    int layer;
    const Collider* ignore;
    Collider* hit = nullptr;
};
}  // namespace

bool PhysicsWorld::CapsuleCast(const Vec3& a, const Vec3& b, float r, const Vec3& motion, int layer,
                               const Collider* ignore, RaycastHit& out) {
    const float len = glm::length(motion);
    if (!(len > 1e-7f)) return false;
    const Vec3 axisV = b - a;
    const float h = glm::length(axisV);
    btCapsuleShape shape(std::max(r, 1e-3f), h);
    const Quat q = h > 1e-6f ? FromToRotation(axis::kUp, axisV / h) : Quat(1, 0, 0, 0);
    const Vec3 mid = (a + b) * 0.5f;
    const btTransform from = Impl::ToBt(mid, q), to = Impl::ToBt(mid + motion, q);
    SweepFiltered cb(from.getOrigin(), to.getOrigin(), layer, ignore);
    impl_->world->convexSweepTest(&shape, from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    out.collider = cb.hit;
    out.distance = cb.m_closestHitFraction * len;
    out.point = V(cb.m_hitPointWorld);
    out.normal = glm::normalize(V(cb.m_hitNormalWorld));
    return true;
}

void PhysicsWorld::DebugDraw(DebugDrawSink& sink) const {
    for (const auto& [order, e] : impl_->entries) {
        const Collider& c = *e->collider;
        const Color col = c.isTrigger
                              ? Color{0.2f, 1, 0.3f, 1}
                              : (e->body ? Color{1, 0.6f, 0.1f, 1} : Color{0.7f, 0.7f, 0.7f, 1});
        switch (c.kind()) {
            case Collider::Kind::Box: {
                const auto& b = static_cast<const BoxCollider&>(c);
                sink.Box(c.transform().TransformPoint(b.center), b.WorldHalfExtents(),
                         c.transform().rotation(), col);
                break;
            }
            case Collider::Kind::Sphere: {
                const auto& s = static_cast<const SphereCollider&>(c);
                sink.Sphere(c.transform().TransformPoint(s.center), s.WorldRadius(), col);
                break;
            }
            case Collider::Kind::Capsule:
            case Collider::Kind::Character: {
                Vec3 a, b;
                float r;
                if (c.kind() == Collider::Kind::Capsule)
                    static_cast<const CapsuleCollider&>(c).WorldSegment(a, b, r);
                else
                    static_cast<const CharacterMover&>(c).WorldSegment(a, b, r);
                sink.Sphere(a, r, col);
                sink.Sphere(b, r, col);
                sink.Line(a, b, col);
                break;
            }
            case Collider::Kind::Mesh: {
                const auto& m = static_cast<const MeshCollider&>(c);
                const Bounds bb = m.bounds();
                sink.Box(bb.center, bb.extents, Quat(1, 0, 0, 0), col);
                break;
            }
        }
    }
}

}  // namespace tf
